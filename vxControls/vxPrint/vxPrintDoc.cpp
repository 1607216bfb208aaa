/*
 * Holds a print document: its page setup, the stored pages, and the fonts, images, strings and
 * messages they refer to by index. A page callback draws each page through the document's single
 * page handle; the handle's painter passes its commands to RecordPaintCommand, which converts them
 * to points and appends them to the current page. Other functions read the pages back, fill in
 * text slots and find links. Clearing the pages also empties the lists they index, so indexes from
 * before are void afterwards. The revision number rises with changes to pages and string slots.
 */
#include "vxControls/vxPrint/vxPrintDoc.h"

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/text.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxHost/vxResource.h"

// Portrait sizes in points; A4 is 210 mm, and 210 / 25.4 * 72 = 595.276. PageSetup_Resolve finds a
// row by the paper kind minus 1, so the rows must stay in the order of the kinds.
const PaperSize kPaperSizes[8] = {
    {VXPAPER_A4, "A4", 595.276f, 841.89f},
    {VXPAPER_LETTER, "Letter", 612.0f, 792.0f},
    {VXPAPER_LEGAL, "Legal", 612.0f, 1008.0f},
    {VXPAPER_A3, "A3", 841.89f, 1190.551f},
    {VXPAPER_A5, "A5", 419.528f, 595.276f},
    {VXPAPER_B5, "B5", 498.898f, 708.661f},
    {VXPAPER_TABLOID, "Tabloid", 792.0f, 1224.0f},
    {VXPAPER_EXECUTIVE, "Executive", 522.0f, 756.0f},
};

namespace {

bool g_init = false;

bool ValidPage(const VX_PRINTDOC* doc, int32_t index) {
  return doc && index >= 0 && index < static_cast<int32_t>(doc->Pages.size());
}

// The handle's painter restarted on its page: a fresh recording painter in
// tenths of a point whose first record is a clip of the whole page.
void PointHandleAt(VX_PRINTDOC* doc, int32_t index) {
  VX_PAGE& pg = doc->Page;
  pg.PageIndex = index;
  // Painter units are tenths of a point, so a coordinate of 1234 is recorded as 123.4 points.
  // Resetting scale and offset also ends a nested painter that was still open.
  pg.UnitScale = 0.1f;
  pg.OffsetX = pg.OffsetY = 0;
  pg.Nested = false;
  pg.ReadBack = nullptr;
  vxPaint_Init(&pg.Painter, nullptr, nullptr, 1.0f, pg.Font);
  pg.Painter.Recorder = RecordPaintCommand;
  // The recorder receives the address of the handle inside the document, so a document must stay
  // where it was allocated and can't be copied to another place and drawn on.
  pg.Painter.RecorderData = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&pg));
  pg.Painter.Widths = doc->Widths;
  // Without a page the painter isn't begun, and the recorder drops any command because the
  // handle's index is -1.
  if (index < 0) return;
  const StoredPage& sp = doc->Pages[static_cast<size_t>(index)];
  const int32_t w = static_cast<int32_t>(std::nearbyint(sp.Width * 10.0));
  const int32_t h = static_cast<int32_t>(std::nearbyint(sp.Height * 10.0));
  vxPaint_Begin(&pg.Painter, 0, 0, w, h, nullptr);
}

// Someone who keeps a picture of a page can compare vxPrintDoc_Revision with the number noted
// earlier to see whether the picture may be out of date.
void BumpRevision(VX_PRINTDOC* doc) { doc->Revision += 1; }

StoredPage* CurrentPage(VX_PAGE* page) {
  if (!page || !ValidPage(page->Doc, page->PageIndex)) return nullptr;
  return &page->Doc->Pages[static_cast<size_t>(page->PageIndex)];
}

// The page text's own "{s:N}" marks replaced by the document's string
// slots. A slot's text is report data and goes in as written: a "{s:N}",
// "{p}" or "{n}" inside it is never read as a mark, so a value prints as it
// is and can't pull in what another slot holds. A mark that names no slot
// gives nothing; an unterminated "{s:" is left as written.
constexpr size_t kMaxExpandedText = size_t{1} << 20;

// Goes through the text once: what stands before a mark is copied, then the slot's text, then the
// search continues after the closing brace. The output is never searched again.
void ExpandStringSlots(std::string_view text, const VX_PRINTDOC* doc, std::string& out) {
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t p = text.find("{s:", pos);
    if (p == std::string_view::npos) break;
    const size_t q = text.find('}', p);
    if (q == std::string_view::npos) break;
    out.append(text.substr(pos, p - pos));
    const std::string_view digits = text.substr(p + 3, q - p - 3);
    // An empty number, as in "{s:}", starts at -1 and so names no slot.
    int64_t n = digits.empty() ? -1 : 0;
    for (char c : digits) {
      // Tested before the multiplication, so n can't grow past about ten thousand million, far
      // inside 64 bits, however many digits follow.
      if (c < '0' || c > '9' || n > 1000000000) {
        n = -1;
        break;
      }
      n = n * 10 + (c - '0');
    }
    if (n >= 0 && n < static_cast<int64_t>(doc->Strings.size())) {
      const std::string& slot = doc->Strings[static_cast<size_t>(n)];
      // A slot that would take the result above the limit is left as its mark, so many marks that
      // name one long slot can't grow the text without bound.
      if (out.size() + slot.size() > kMaxExpandedText) out.append(text.substr(p, q + 1 - p));
      else out.append(slot);
    }
    pos = q + 1;
  }
  // Copies what follows the last complete mark: the whole text when there was none, and an
  // unterminated mark as it stands.
  out.append(text.substr(std::min(pos, text.size())));
}

// Continues behind each inserted text, so a replacement that contains the pattern isn't replaced
// again. The pattern must not be empty: it would match at every position and the loop wouldn't
// end.
void ReplaceAll(std::string& s, std::string_view what, std::string_view with) {
  size_t pos = 0;
  while ((pos = s.find(what, pos)) != std::string::npos) {
    s.replace(pos, what.size(), with);
    pos += with.size();
  }
}

}  // namespace

// ---- Page setup -------------------------------------------------------------

int32_t PaperForCountry(std::string_view country) {
  if (country.empty()) return VXPAPER_A4;
  std::string c(country);
  for (char& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  const std::string_view letter = " BZ CA CL CO CR GT MX NI PA PE PH PR SV US VE ";
  // The spaces around each code make only whole codes match: "us" becomes " US " and gives Letter,
  // while a lone "U" finds nothing and gives A4.
  return letter.find(" " + c + " ") != std::string_view::npos ? VXPAPER_LETTER : VXPAPER_A4;
}

int32_t DefaultPaperForLocale() {
  int count = 0;
  SDL_Locale** list = SDL_GetPreferredLocales(&count);
  if (!list) return VXPAPER_A4;
  std::string country;
  // Only the first preferred locale counts. The country is copied before the list is freed, as its
  // text belongs to the list; a locale without a country leads to A4.
  if (count > 0 && list[0] && list[0]->country) country = list[0]->country;
  SDL_free(list);
  return PaperForCountry(country);
}

// Afterwards the setup has a real width and height, and the locale kind has been replaced by the
// paper it stood for. A known kind overwrites the size given; a custom or unknown kind keeps it
// when it is above 0.
void PageSetup_Resolve(PageSetup* s) {
  if (!s) return;
  if (s->PaperKind != VXPAPER_CUSTOM) {
    if (s->PaperKind == VXPAPER_LOCALE) s->PaperKind = DefaultPaperForLocale();
    // This range also guards the table lookup, which has a row for these kinds only.
    if (s->PaperKind >= VXPAPER_A4 && s->PaperKind <= VXPAPER_EXECUTIVE) {
      s->Width = kPaperSizes[s->PaperKind - 1].Width;
      s->Height = kPaperSizes[s->PaperKind - 1].Height;
      return;
    }
  }
  // Written as "not above 0" so that a size that is no number (a report
  // file may hold nan) falls back too instead of reaching the pages.
  if (!(s->Width > 0)) s->Width = 595.276f;
  if (!(s->Height > 0)) s->Height = 841.89f;
}

void PageSetup_OrientedSize(const PageSetup* s, float* width, float* height) {
  float w = s ? s->Width : 0, h = s ? s->Height : 0;
  // The setup itself keeps its portrait size and the turn is applied to the results: A4 in
  // landscape gives 841.89 by 595.276. A null setup gives 0 by 0.
  if (s && s->Landscape) std::swap(w, h);
  if (width) *width = w;
  if (height) *height = h;
}

// ---- The document -------------------------------------------------------------

VX_PRINTDOC* NewPrintDoc(std::u16string_view title) {
  auto* doc = new VX_PRINTDOC{};
  doc->Title = std::u16string(title);
  doc->Widths = vxTextWidths_New();
  doc->Setup.MarginLeft = doc->Setup.MarginTop = doc->Setup.MarginRight = doc->Setup.MarginBottom = kDefaultMargin;
  PageSetup_Resolve(&doc->Setup);
  VX_PAGE& pg = doc->Page;
  pg.Doc = doc;
  // Colours are ARGB with the alpha in the top byte: opaque white for fills, opaque black for
  // lines and text.
  pg.FillColor = 0xFFFFFFFFu;
  pg.LineColor = 0xFF000000u;
  pg.TextColor = 0xFF000000u;
  pg.LineWidth = 0.5f;
  pg.Dash = VX_DASH_SOLID;
  // The handle exists before any page does. With index -1 the drawing calls do nothing until
  // vxPrintDoc_AddPage moves it to a page.
  PointHandleAt(doc, -1);
  doc->NextPage = -1;
  return doc;
}

void vxPrintDoc_Destroy(VX_PRINTDOC* doc) {
  if (!doc) return;
  // Has to come first: clearing still uses the text widths and restarts the painter with them, and
  // both need the document intact.
  vxPrintDoc_ClearPages(doc);
  for (auto& entry : doc->OpenFonts) vxHost_CloseFont(entry.second);
  vxTextWidths_Destroy(doc->Widths);
  delete doc;
}

void vxPrintDoc_SetPageSetup(VX_PRINTDOC* doc, const PageSetup* setup) {
  if (!doc || !setup) return;
  // Applies to pages added from now on; those already stored carry their own size and margins.
  doc->Setup = *setup;
  PageSetup_Resolve(&doc->Setup);
}

PageSetup vxPrintDoc_GetPageSetup(const VX_PRINTDOC* doc) {
  if (doc) return doc->Setup;
  PageSetup s{};
  s.MarginLeft = s.MarginTop = s.MarginRight = s.MarginBottom = kDefaultMargin;
  return s;
}

void vxPrintDoc_SetPageCallback(VX_PRINTDOC* doc, PageCallback callback) {
  if (doc) doc->Callback = callback;
}
void vxPrintDoc_SetUserData(VX_PRINTDOC* doc, void* data) {
  if (doc) doc->UserData = data;
}
void* vxPrintDoc_GetUserData(const VX_PRINTDOC* doc) { return doc ? doc->UserData : nullptr; }
std::u16string vxPrintDoc_Title(const VX_PRINTDOC* doc) { return doc ? doc->Title : std::u16string(); }

// Returns the same handle every time. After a second call, a pointer kept from the first one draws
// on the new page, and nothing can be added to the earlier page through it. Colours, line style
// and font carry over.
VX_PAGE* vxPrintDoc_AddPage(VX_PRINTDOC* doc, const PageSetup* setup) {
  if (!doc) return nullptr;
  PageSetup s = setup ? *setup : doc->Setup;
  PageSetup_Resolve(&s);
  StoredPage page{};
  PageSetup_OrientedSize(&s, &page.Width, &page.Height);
  page.PaperKind = s.PaperKind;
  page.PaperWidth = s.Width;
  page.PaperHeight = s.Height;
  page.Landscape = s.Landscape;
  page.MarginLeft = s.MarginLeft;
  page.MarginTop = s.MarginTop;
  page.MarginRight = s.MarginRight;
  page.MarginBottom = s.MarginBottom;
  // Pages of one document tend to hold as much as the page before: room
  // for that many operations saves growing the list op by op.
  if (!doc->Pages.empty()) {
    page.Ops.reserve(doc->Pages.back().Ops.size());
    page.Strings.reserve(doc->Pages.back().Strings.size());
  }
  // The vector may move its pages here, so pointers to stored pages taken earlier are no longer
  // valid.
  doc->Pages.push_back(std::move(page));
  BumpRevision(doc);
  PointHandleAt(doc, static_cast<int32_t>(doc->Pages.size()) - 1);
  return &doc->Page;
}

// Makes up to n pages, at least one, and returns true while more are to come, so a caller can
// spread a long document over several calls. NextPage is the index of the next page to make, or -1
// when there is none.
bool GeneratePages(VX_PRINTDOC* doc, int32_t n) {
  if (!doc || doc->NextPage < 0 || !doc->Callback) return false;
  const int32_t batch = n < 1 ? 1 : n;
  for (int32_t made = 0;;) {
    VX_PAGE* page = vxPrintDoc_AddPage(doc, &doc->Setup);
    const int32_t index = doc->NextPage;
    // The page is added before the callback runs. A callback that returns false therefore means
    // that this was the last page, not that there was none.
    const bool more = doc->Callback(doc, page, index);
    // The page was drawn into after it was added: a picture of it taken
    // meanwhile (the window may be drawn while a report waits for its
    // data) is not the page.
    BumpRevision(doc);
    if (!more || index >= kMaxPageIndex) {
      // A document cut short at the limit says so: its last page is not the end.
      if (more) vxPrintDoc_AddMessage(doc, u"the document was cut after its 100000th page");
      doc->NextPage = -1;
      return false;
    }
    doc->NextPage += 1;
    if (++made >= batch) return true;
  }
}

// Makes the whole document in one call, beginning from nothing. The strings and messages go with
// the old pages, so slots must be added anew, for instance from the callback.
int32_t vxPrintDoc_Generate(VX_PRINTDOC* doc) {
  if (!doc) return 0;
  vxPrintDoc_ClearPages(doc);
  if (!doc->Callback) return 0;
  doc->NextPage = 0;
  while (GeneratePages(doc, 100)) {
  }
  return vxPrintDoc_PageCount(doc);
}

// Prepares for pages made step by step through GeneratePages, and makes none itself. Without a
// callback the document counts as complete and empty.
void vxPrintDoc_Restart(VX_PRINTDOC* doc) {
  if (!doc) return;
  vxPrintDoc_ClearPages(doc);
  if (doc->Callback) doc->NextPage = 0;
}

// A null document counts as complete, so a loop that waits for completion ends.
bool vxPrintDoc_IsComplete(const VX_PRINTDOC* doc) { return !doc || doc->NextPage == -1; }
int32_t vxPrintDoc_Revision(const VX_PRINTDOC* doc) { return doc ? doc->Revision : 0; }
int32_t vxPrintDoc_PageCount(const VX_PRINTDOC* doc) { return doc ? static_cast<int32_t>(doc->Pages.size()) : 0; }

bool vxPrintDoc_PageSize(const VX_PRINTDOC* doc, int32_t index, float* width, float* height) {
  if (!ValidPage(doc, index)) return false;
  const StoredPage& p = doc->Pages[static_cast<size_t>(index)];
  if (width) *width = p.Width;
  if (height) *height = p.Height;
  return true;
}

// Everything the pages refer to goes with them; setup, callback, user data and opened fonts stay.
// A PageRenderer that drew this document still holds textures made from the surfaces freed here,
// so flush it as well.
void vxPrintDoc_ClearPages(VX_PRINTDOC* doc) {
  if (!doc) return;
  doc->Pages.clear();
  for (PrintImage& im : doc->Images) SDL_DestroySurface(im.Surface);
  doc->Images.clear();
  doc->Fonts.clear();
  // Must be emptied together with the font list, or a remembered index would point into a list
  // that no longer has that entry.
  doc->FontIndexes.clear();
  vxTextWidths_Clear(doc->Widths);
  doc->Strings.clear();
  doc->Messages.clear();
  doc->NextPage = -1;
  // Takes the handle off its page, which has just been removed.
  PointHandleAt(doc, -1);
  BumpRevision(doc);
}

void vxPrintDoc_AddMessage(VX_PRINTDOC* doc, std::u16string_view text) {
  // The same trouble on a thousand rows is reported once. The search covers the whole collected
  // text, so a message that is part of a longer one is dropped too, and so is an empty one.
  if (!doc || doc->Messages.find(text) != std::u16string::npos) return;
  if (!doc->Messages.empty()) doc->Messages += u'\n';
  doc->Messages += text;
}

void vxPrintDoc_AddMessage(VX_PRINTDOC* doc, std::string_view utf8) {
  vxPrintDoc_AddMessage(doc, std::u16string_view(vx::Utf16FromUtf8(utf8)));
}

std::u16string vxPrintDoc_Messages(const VX_PRINTDOC* doc) { return doc ? doc->Messages : std::u16string(); }

// The returned index is the N of a "{s:N}" mark. The slot begins empty, so a page can carry the
// mark before its value is known, and vxPrintDoc_SetString fills it in later.
int32_t vxPrintDoc_AddString(VX_PRINTDOC* doc) {
  if (!doc) return -1;
  doc->Strings.emplace_back();
  return static_cast<int32_t>(doc->Strings.size()) - 1;
}

void vxPrintDoc_SetString(VX_PRINTDOC* doc, int32_t index, std::string_view text) {
  if (!doc || index < 0 || index >= static_cast<int32_t>(doc->Strings.size())) return;
  std::string& s = doc->Strings[static_cast<size_t>(index)];
  // Setting the same text again leaves the revision alone, so kept pictures of the pages stay
  // current.
  if (s == text) return;
  s = std::string(text);
  BumpRevision(doc);
}

void InitPrintDocModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// ---- Recording -----------------------------------------------------------------

float FontPointSize(TTF_Font* font) {
  if (!font) return 0;
  int hdpi = 0, vdpi = 0;
  // When the resolution can't be read, 72 is assumed and the size is returned unchanged.
  if (!TTF_GetFontDPI(font, &hdpi, &vdpi) || vdpi < 1) vdpi = 72;
  // The size the font would have at 72 dots an inch, which is its size in pixels: 12 at 144 dots
  // gives 24. A font vxPage_SetFont opened for 10 points gives 100.
  return TTF_GetFontSize(font) * static_cast<float>(vdpi) / 72.0f;
}

namespace {

// SDL_ttf reports a bold or italic face as bold or italic style too; only the
// style it adds on top of the face counts, or a bold file would be emboldened
// a second time where the style is drawn again (the PDF's synthetic bold).
int32_t SyntheticStyle(TTF_Font* font) {
  // Switching to the normal style shows what the face reports by itself. With a bold file made
  // italic, the full style is bold and italic, the face alone is bold, and the result is italic.
  const TTF_FontStyleFlags style = TTF_GetFontStyle(font);
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  const TTF_FontStyleFlags face = TTF_GetFontStyle(font);
  // The font is shared with whoever draws with it, so its style is put back.
  TTF_SetFontStyle(font, style);
  return static_cast<int32_t>(style & ~face);
}

// Entries are told apart by file, face and added style, not by size, which each text operation
// carries itself. One entry thus serves a font at all its sizes.
int32_t FindOrAddFont(VX_PRINTDOC* doc, TTF_Font* font) {
  FontRef ref{};
  if (!vxHost_FontSource(font, &ref.Name, &ref.Face)) {
    vxPrintDoc_AddMessage(doc, "a font not opened through vxHost was replaced by the UI font");
    ref.Name = vx::Utf8FromUtf16(vxHost_FontDir()) + "Inter-Regular.ttf";
    ref.Face = 0;
  }
  ref.Style = SyntheticStyle(font);
  for (size_t i = 0; i < doc->Fonts.size(); ++i) {
    const FontRef& f = doc->Fonts[i];
    if (f.Name == ref.Name && f.Face == ref.Face && f.Style == ref.Style) return static_cast<int32_t>(i);
  }
  doc->Fonts.push_back(std::move(ref));
  return static_cast<int32_t>(doc->Fonts.size()) - 1;
}

}  // namespace

int32_t vxPrintDoc_FontIndex(VX_PRINTDOC* doc, TTF_Font* font) {
  if (!doc || !font) return -1;
  // Every text op asks; the answer changes only with the font's generation
  // (its size or glyphs, unique across fonts) or its style bits.
  const int32_t style = static_cast<int32_t>(TTF_GetFontStyle(font));
  const uint32_t generation = TTF_GetFontGeneration(font);
  for (const FontIndexMemo& m : doc->FontIndexes)
    if (m.Font == font && m.Generation == generation && m.Style == style) return m.Index;
  const int32_t index = FindOrAddFont(doc, font);
  // Only the memo is dropped at 64 entries. The font list stays as it is, so indexes already
  // stored in pages remain right and are found again by searching.
  if (doc->FontIndexes.size() >= 64) doc->FontIndexes.clear();
  // Taking the style apart for the lookup sets it again, which moves a
  // styled font to a new generation: the memo keeps the one it has now.
  doc->FontIndexes.push_back(FontIndexMemo{font, TTF_GetFontGeneration(font), style, index});
  return index;
}

// Stores a converted copy that the document owns and frees when its pages are cleared; the caller
// keeps its surface. The texture is stored only to recognise it later and may be null.
int32_t vxPrintDoc_AddImage(VX_PRINTDOC* doc, SDL_Surface* surface, SDL_Texture* texture) {
  if (!doc || !surface) return -1;
  SDL_Surface* copy = SDL_ConvertSurface(surface, SDL_PIXELFORMAT_ARGB8888);
  if (!copy) return -1;
  doc->Images.push_back(PrintImage{copy, texture, {}, false});
  return static_cast<int32_t>(doc->Images.size()) - 1;
}

int32_t vxPrintDoc_TextureImage(VX_PRINTDOC* doc, SDL_Renderer* renderer, SDL_Texture* texture) {
  if (!doc) return -1;
  // Looked up before the renderer is tested, so a texture that was read once is found even when
  // there is no renderer to read with.
  if (texture) {
    for (size_t i = 0; i < doc->Images.size(); ++i)
      if (doc->Images[i].Source == texture) return static_cast<int32_t>(i);
  }
  if (!renderer || !texture) return -1;
  float fw = 0, fh = 0;
  if (!SDL_GetTextureSize(texture, &fw, &fh) || fw < 1 || fh < 1) return -1;
  const int w = static_cast<int>(std::nearbyint(fw)), h = static_cast<int>(std::nearbyint(fh));
  // Pixels are read from a render target, so the texture is first drawn onto a temporary one of
  // its own size.
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) return -1;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_SetRenderTarget(renderer, target);
  SDL_SetRenderClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  // Blending is off so that the pixels arrive with their own alpha instead of being mixed with the
  // cleared background. The texture's blend mode is put back once the pixels are read.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_RenderTexture(renderer, texture, nullptr, nullptr);
  SDL_Surface* read = SDL_RenderReadPixels(renderer, nullptr);
  SDL_SetTextureBlendMode(texture, blend);
  // The caller's target is set again before the temporary one is destroyed, whether or not the
  // reading worked.
  SDL_SetRenderTarget(renderer, previous);
  SDL_DestroyTexture(target);
  if (!read) return -1;
  // Passing the texture along lets the next request for it end in the search above, without
  // drawing and reading it again.
  const int32_t index = vxPrintDoc_AddImage(doc, read, texture);
  SDL_DestroySurface(read);
  return index;
}

// Called by the handle's painter and by a nested one, with the page handle as its data. It
// converts the command to points and copies the texts, points and pixels it refers to, so nothing
// of the command is needed after the return.
void RecordPaintCommand(uint64_t data, VX_PAINTOP* c) {
  auto* pg = reinterpret_cast<VX_PAGE*>(static_cast<uintptr_t>(data));
  StoredPage* page = CurrentPage(pg);
  // Drops whatever arrives while the handle is on no page, and kinds outside 1 to 8.
  if (!page || !c || c->Kind < 1 || c->Kind > 8) return;
  VX_PRINTDOC* doc = pg->Doc;
  const float u = pg->UnitScale, ox = pg->OffsetX, oy = pg->OffsetY;
  auto X = [&](float v) { return u * v + ox; };
  auto Y = [&](float v) { return u * v + oy; };
  PageOp op{};
  // Stored kinds share their numbers with the painter's commands, and RenderPage casts them back
  // the same way. Changing one set of numbers means changing the other.
  op.Kind = static_cast<int32_t>(c->Kind);
  op.X = X(c->X);
  op.Y = Y(c->Y);
  op.W = u * c->W;
  op.H = u * c->H;
  const bool gradient = c->Gradient.Enabled != 0;
  if (gradient) {
    op.Gradient = 1;
    op.GradX1 = X(c->Gradient.X0);
    op.GradY1 = Y(c->Gradient.Y0);
    op.GradX2 = X(c->Gradient.X1);
    op.GradY2 = Y(c->Gradient.Y1);
    op.GradColor1 = c->Gradient.Color0;
    op.GradColor2 = c->Gradient.Color1;
  }
  // The top byte of the colour is its alpha; at 0 nothing would show and the command isn't stored.
  // Polygons with a gradient are kept regardless, as they take their colours from the gradient.
  const bool visible = (c->Color >> 24) != 0;
  switch (c->Kind) {
    case VX_OP_FILLPOLYGON:
    case VX_OP_OUTLINE:
    case VX_OP_POLYLINE: {
      if (!c->Points || c->PointCount < 1 || !(visible || gradient)) return;
      op.X = op.Y = op.W = op.H = 0;
      op.Color = c->Color;
      op.Width = u * c->Width;
      op.Dash = c->Dash;
      op.Round = c->Round != 0;
      // Points of all shapes on a page lie in one list, and an operation names its stretch by
      // first index and count. With 40 points stored, a triangle gets First 40 and Count 3.
      op.First = static_cast<int32_t>(page->Points.size());
      op.Count = c->PointCount;
      for (int32_t i = 0; i < c->PointCount; ++i) page->Points.push_back({X(c->Points[i].x), Y(c->Points[i].y)});
      break;
    }
    case VX_OP_FILLRECT:
      if (!visible) return;
      op.Color = c->Color;
      break;
    case VX_OP_GRADIENTRECT:
      break;
    case VX_OP_TEXT: {
      if (!c->Font || !c->Text || !c->Text[0] || !visible) return;
      op.X = X(c->TextX);
      op.Y = Y(c->TextY);
      op.W = op.H = 0;
      op.Color = c->Color;
      op.Font = vxPrintDoc_FontIndex(doc, c->Font);
      // Brings the font's pixel size to points with the same factor as the coordinates: 120 pixels
      // at a scale of 0.1 is 12 points. A nested painter's text is scaled along with its drawing.
      op.Size = u * FontPointSize(c->Font);
      op.TextWidth = u * c->TextWidth;
      op.Ascent = u * static_cast<float>(TTF_GetFontAscent(c->Font));
      op.First = static_cast<int32_t>(page->Strings.size());
      page->Strings.emplace_back(c->Text);
      break;
    }
    case VX_OP_TEXTURE: {
      const int32_t image = vxPrintDoc_TextureImage(doc, pg->ReadBack, c->Texture);
      if (image < 0) {
        vxPrintDoc_AddMessage(doc, "an image that could not be read was printed as a grey box");
        // Position and size were set above, so the box covers exactly the place of the image.
        op.Kind = PageOpKind::FillRect;
        op.Color = 0xFFC0C0C0u;
        break;
      }
      op.Image = image;
      op.SrcX = c->SrcX;
      op.SrcY = c->SrcY;
      op.SrcW = c->SrcW;
      op.SrcH = c->SrcH;
      break;
    }
    case VX_OP_CLIP:
      op.Count = c->PointCount;
      op.Gradient = 0;
      op.GradX1 = op.GradY1 = op.GradX2 = op.GradY2 = 0;
      op.GradColor1 = op.GradColor2 = 0;
      // Each clipped draw clips and unclips; consecutive changes collapse.
      if (!page->Ops.empty() && page->Ops.back().Kind == PageOpKind::Clip) {
        // Nothing was drawn between the two clips, so the earlier one has no effect and the new
        // one takes its place.
        page->Ops.back() = op;
        return;
      }
      break;
  }
  page->Ops.push_back(op);
}

// ---- Reading -------------------------------------------------------------------

std::string ExpandPageText(std::string_view text, int32_t pageIndex, int32_t pageCount, const VX_PRINTDOC* doc) {
  // The page number and count go into the page's own text first: slot texts
  // are data (report values), and a value holding "{n}" prints as written.
  std::string page(text);
  // Pages count from 0 inside and from 1 in print: index 0 of 3 turns "{p}/{n}" into "1/3".
  ReplaceAll(page, "{p}", std::to_string(pageIndex + 1));
  ReplaceAll(page, "{n}", std::to_string(pageCount));
  if (!doc) return page;
  std::string out;
  ExpandStringSlots(page, doc, out);
  return out;
}

bool vxPrintDoc_LinkAt(const VX_PRINTDOC* doc, int32_t page, float x, float y, int32_t* destPage, float* destY,
                       std::u16string* uri) {
  if (!ValidPage(doc, page)) return false;
  const StoredPage& sp = doc->Pages[static_cast<size_t>(page)];
  // Searches from the last operation to the first, so where links overlap the one added last wins.
  for (size_t i = sp.Ops.size(); i-- > 0;) {
    const PageOp& op = sp.Ops[i];
    // The left and top edges belong to the link, the right and bottom ones don't. A point on the
    // border of two touching links therefore hits only one: a link from 10 to 20 contains 10 but
    // not 20.
    if (op.Kind != PageOpKind::Link || x < op.X || x >= op.X + op.W || y < op.Y || y >= op.Y + op.H) continue;
    // For a URI link this hands out -1, which tells the caller to use the address instead of a
    // page.
    if (destPage) *destPage = op.Count;
    if (destY) *destY = op.GradY1;
    if (uri) {
      uri->clear();
      if (op.Count < 0 && op.First >= 0 && op.First < static_cast<int32_t>(sp.Strings.size()))
        *uri = vx::Utf16FromUtf8(sp.Strings[static_cast<size_t>(op.First)]);
    }
    return true;
  }
  return false;
}

int32_t vxPrintDoc_OpCount(const VX_PRINTDOC* doc, int32_t page) {
  return ValidPage(doc, page) ? static_cast<int32_t>(doc->Pages[static_cast<size_t>(page)].Ops.size()) : 0;
}

// Gives a flat copy of one operation, so a caller can inspect pages without access to their lists.
// On false nothing is written to `out`.
bool vxPrintDoc_GetOp(const VX_PRINTDOC* doc, int32_t page, int32_t index, PageOpInfo* out) {
  if (!ValidPage(doc, page) || !out) return false;
  const StoredPage& sp = doc->Pages[static_cast<size_t>(page)];
  if (index < 0 || index >= static_cast<int32_t>(sp.Ops.size())) return false;
  const PageOp& op = sp.Ops[static_cast<size_t>(index)];
  *out = PageOpInfo{};
  out->Kind = op.Kind;
  out->Color = op.Color;
  out->Width = op.Width;
  out->Count = op.Count;
  out->X = op.X;
  out->Y = op.Y;
  out->W = op.W;
  out->H = op.H;
  // Relies on the three point-based kinds having neighbouring numbers. Only the first point is
  // reported, next to the count.
  if (op.Kind >= PageOpKind::FillPolygon && op.Kind <= PageOpKind::Polyline && op.Count >= 1 && op.First >= 0 &&
      op.First < static_cast<int32_t>(sp.Points.size())) {
    out->PointX = sp.Points[static_cast<size_t>(op.First)].x;
    out->PointY = sp.Points[static_cast<size_t>(op.First)].y;
  }
  out->Size = op.Size;
  out->TextWidth = op.TextWidth;
  if (op.Kind == PageOpKind::Text || op.Kind == PageOpKind::PageText || op.Kind == PageOpKind::Link) {
    // Page text comes back as stored, with its slots not filled in; for a URI link this is the
    // address.
    if (op.First >= 0 && op.First < static_cast<int32_t>(sp.Strings.size()))
      out->Text = sp.Strings[static_cast<size_t>(op.First)];
    // Links are left out because they never set a font, so their font field says nothing.
    if (op.Font >= 0 && op.Font < static_cast<int32_t>(doc->Fonts.size()) && op.Kind != PageOpKind::Link)
      out->FontName = doc->Fonts[static_cast<size_t>(op.Font)].Name;
  }
  return true;
}
