// The Windows application icon of a vexa program: app.ico with six sizes
// made from any image the IDE can load, the resource-script line that names
// it, and the edit that lists a resource script in a target's Windows
// resources in the project file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The icon's sizes in file order; the last is stored as PNG, the others as DIBs.
inline constexpr int32_t kAppIconSizes[] = {16, 24, 32, 48, 64, 256};

// Writes `target` from the image file `source`: "" on success, else one message.
// The target is written only after all six images were made.
std::u16string WriteAppIcon(const std::u16string& source, const std::u16string& target);
// The three lines of app.rc.
std::u16string AppIconRcText();
// `file` added to (or removed from) `resources` of [target.<name>.windows];
// changed tells whether the text was rewritten. A value that is not a
// one-line array is left alone.
std::u16string SetWindowsResource(std::u16string_view text, std::u16string_view targetName, std::u16string_view file,
                                  bool add, bool& changed);
// The low 16 bits of the value, low byte first.
void AppendWord(std::vector<uint8_t>& bytes, uint32_t value);

// The picture's size inside an S x S image: the longer side S, the other
// rounded to the nearest pixel, both at least 1.
void FitIconImage(int32_t width, int32_t height, int32_t size, int32_t* fitWidth, int32_t* fitHeight);
// The sizes the source passes through while it is halved towards the fit
// (the source's own size first).
std::vector<std::pair<int32_t, int32_t>> IconHalvingSteps(int32_t width, int32_t height, int32_t fitWidth,
                                                          int32_t fitHeight);
