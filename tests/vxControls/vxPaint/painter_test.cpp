/*
 * Checks the painter from two sides on one fixture, which the two aliases split into separate
 * suites. The record tests install a recorder in the painter and compare the operations that
 * drawing calls hand to it, with the list cleared between steps so that indices start at 0 again.
 * The pixel tests draw on the software surface and read colours back, mostly in pure red on black
 * so that the red channel equals the coverage. The replay tests join both: they record with a
 * painter that has no renderer, then feed the operations to one that has.
 */
#include <cmath>

#include "paint_fixture.h"

using PainterRecord = SurfacePainter;

TEST_F(PainterRecord, RectanglesRecordTheirKinds) {
  std::vector<RecordedOp> ops;
  InstallRecorder(&p, &ops);
  // The first rectangle has left equal to right, so it is 0 wide and must record nothing.
  VXRECT empty{10, 10, 10, 20}, r{0, 0, 20, 20};
  vxPaint_FillRect(&p, &empty);
  EXPECT_TRUE(ops.empty());
  // The last argument is the diameter of the corners, not their radius: 0 gives a plain rectangle,
  // 8 a polygon with corners of radius 4.
  vxPaint_FillRoundRect(&p, &r, 0);
  vxPaint_FillRoundRect(&p, &r, 8);
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].op.Kind, VX_OP_FILLRECT);
  EXPECT_EQ(ops[1].op.Kind, VX_OP_FILLPOLYGON);
  EXPECT_FLOAT_EQ(ops[1].points[0].y, 4);  // radius 4: the top-left arc starts at (0, 4)
  ops.clear();
  // A stroke is centred on its path, so a frame of width 2 moves the path in by 1 to stay inside
  // the rectangle. The corner radius shrinks from 4 to 3, which puts the first point at (1, 1 +
  // 3).
  vxPaint_FrameRoundRect(&p, &r, 8, 2);
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].op.Kind, VX_OP_OUTLINE);
  EXPECT_FLOAT_EQ(ops[0].op.Width, 2);
  EXPECT_FLOAT_EQ(ops[0].points[0].x, 1);  // outline of (1, 1, 19, 19) with radius 3
  EXPECT_FLOAT_EQ(ops[0].points[0].y, 4);
}

TEST_F(PainterRecord, LinesAndEllipses) {
  std::vector<RecordedOp> ops;
  InstallRecorder(&p, &ops);
  // A level line becomes a rectangle around its row: width 3 at y = 5 starts at 5 - 3 / 2 = 4 in
  // whole numbers. It is 10 long, so the end column 10 is not covered.
  vxPaint_Line(&p, 3, 0, 5, 10, 5);
  // A line without length still leaves a mark as long as it is wide, here 2 by 2. It is moved up
  // by half the width like any level line, but not to the left.
  vxPaint_Line(&p, 2, 3, 3, 3, 3);
  // A slanted line cannot be a rectangle. Its points move by half a pixel, from corners to pixel
  // centres, so x = 0 is recorded as 0.5.
  vxPaint_Line(&p, 1, 0, 0, 10, 10);
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].op.Kind, VX_OP_FILLRECT);
  EXPECT_EQ(std::vector<float>({ops[0].op.X, ops[0].op.Y, ops[0].op.W, ops[0].op.H}),
            std::vector<float>({0, 4, 10, 3}));
  EXPECT_EQ(std::vector<float>({ops[1].op.X, ops[1].op.Y, ops[1].op.W, ops[1].op.H}),
            std::vector<float>({3, 2, 2, 2}));
  EXPECT_EQ(ops[2].op.Kind, VX_OP_POLYLINE);
  EXPECT_EQ(ops[2].op.Round, 0);
  EXPECT_FLOAT_EQ(ops[2].points[0].x, 0.5f);
  ops.clear();
  VXRECT r{0, 0, 20, 10};
  // With a border width of 1 the fill is recorded first and the outline second, so the border lies
  // on top.
  vxPaint_FillEllipse(&p, &r, 1);
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].op.Kind, VX_OP_FILLPOLYGON);
  EXPECT_EQ(ops[1].op.Kind, VX_OP_OUTLINE);
  EXPECT_FLOAT_EQ(ops[1].op.Width, 1);
}

TEST_F(PainterRecord, PolylineWidthFollowsScale) {
  std::vector<RecordedOp> ops;
  InstallRecorder(&p, &ops);
  VXPOINT pts[2] = {{0, 0}, {10, 0}};
  struct {
    float scale;
    int32_t width;
    size_t records;
    float drawn;
  } cases[] = {{1.75f, 1, 1, 2}, {0.25f, 1, 1, 1}, {1, 0, 0, 0}, {2.5f, 1, 1, 2}};
  // The recorded width is width times scale, rounded and at least 1: 1.75 gives 2, and 0.25 would
  // round to 0 but gives 1. An exact half such as 2.5 gives 2 here, so it is not rounded up. A
  // width of 0 draws nothing, whatever the scale.
  for (auto& c : cases) {
    ops.clear();
    p.Scale = c.scale;
    vxPaint_Polyline(&p, pts, 2, c.width);
    ASSERT_EQ(ops.size(), c.records);
    if (c.records) {
      EXPECT_FLOAT_EQ(ops[0].op.Width, c.drawn) << c.scale;
      EXPECT_EQ(ops[0].op.Round, 1);
    }
  }
}

TEST_F(PainterRecord, ClipStackKeepsEightLevels) {
  std::vector<RecordedOp> ops;
  InstallRecorder(&p, &ops);
  vxPaint_Begin(&p, 0, 0, 100, 100, nullptr);
  // Ten nested pushes, two more than the stack saves. Push number i + 1 sets left to i, so left
  // tells which clip is in force.
  for (int i = 0; i < 10; ++i) {
    VXRECT r{i, i, 100 - i, 100 - i};
    vxPaint_PushClip(&p, &r);
  }
  EXPECT_EQ(p.Clip.left, 9);
  vxPaint_PopClip(&p);
  vxPaint_PopClip(&p);
  EXPECT_EQ(p.Clip.left, 9);  // levels beyond eight were counted, not saved
  vxPaint_PopClip(&p);
  EXPECT_EQ(p.Clip.left, 6);  // the clip before the eighth push
  vxPaint_PopClip(&p);
  EXPECT_EQ(p.Clip.left, 5);
  while (p.ClipDepth > 0) vxPaint_PopClip(&p);
  // Popping down to depth 0 restores the clip that Begin set.
  EXPECT_EQ(p.Clip.left, 0);
  ops.clear();
  // A pop without a matching push changes nothing and records nothing.
  vxPaint_PopClip(&p);
  EXPECT_TRUE(ops.empty());
  VXRECT outside{200, 200, 300, 300};
  // The new clip is cut down to the current one. The two do not overlap, so the result is empty,
  // yet it is still recorded, with width 0, so that a replay clips everything away too.
  vxPaint_PushClip(&p, &outside);
  EXPECT_TRUE(vxRect_IsEmpty(&p.Clip));
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].op.Kind, VX_OP_CLIP);
  EXPECT_EQ(ops[0].op.W, 0);
}

TEST_F(PainterRecord, StateSetters) {
  vxPaint_SetDash(&p, 2);
  EXPECT_EQ(p.Dash, 2);
  vxPaint_SetDash(&p, 4);
  EXPECT_EQ(p.Dash, 0);
  // A valid style is set first, so that the 0 afterwards shows -1 resetting the dash rather than
  // being ignored. Styles from 0 to 3 are accepted.
  vxPaint_SetDash(&p, 3);
  vxPaint_SetDash(&p, -1);
  EXPECT_EQ(p.Dash, 0);
  // This address is only stored and compared. It goes into p.Font, not into the fixture's font
  // member, so TearDown does not try to close it.
  auto* fake = reinterpret_cast<TTF_Font*>(0x10);
  vxPaint_SetFont(&p, fake);
  // Null leaves the current font in place.
  vxPaint_SetFont(&p, nullptr);
  EXPECT_EQ(p.Font, fake);
  p.Font = nullptr;
  vxPaint_SetColors(&p, 1, 2);
  EXPECT_EQ(p.TextColor, 1u);
  EXPECT_EQ(p.FillColor, 2u);
}

TEST_F(PainterRecord, PieAndRing) {
  std::vector<RecordedOp> ops;
  InstallRecorder(&p, &ops);
  // The outline runs through pixel centres, so a width of 21 gives a radius of (21 - 1) / 2 = 10
  // around 10.5, and the arc reaches 20.5 rather than 21.
  VXRECT r{0, 0, 21, 21};
  vxPaint_FillPie(&p, &r, 0, 90, 0);
  ASSERT_EQ(ops.size(), 1u);
  // Centre first, then the arc from +x clockwise (downwards) to +y.
  EXPECT_FLOAT_EQ(ops[0].points[0].x, 10.5f);
  EXPECT_NEAR(ops[0].points[1].x, 20.5f, 1e-4);
  EXPECT_NEAR(ops[0].points.back().y, 20.5f, 1e-4);
  ops.clear();
  // The ratio asked for, 0.95, is limited to 0.9, so the inner radius is 9 and the body 10 - 9 = 1
  // wide. A full circle needs no polygon with a hole: the body is a closed outline stroke.
  vxPaint_FillRing(&p, &r, 0.95f, 0, 360, 1);  // ratio 0.9, full circle: body outline + two borders
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].op.Kind, VX_OP_OUTLINE);
  EXPECT_NEAR(ops[0].op.Width, 1.0f, 1e-4);  // rx 10, irx 9
  ops.clear();
  // A size of 3 gives radius (3 - 1) / 2 = 1 and inner radius 0.5, too small for a hole.
  VXRECT tiny{0, 0, 3, 3};
  vxPaint_FillRing(&p, &tiny, 0.5f, 0, 90, 0);  // inner radius below 1: a pie
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].op.Kind, VX_OP_FILLPOLYGON);
}

TEST_F(PainterRecord, TextureFitsAndRecordsClipTextureClip) {
  SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 100, 50);
  ASSERT_NE(tex, nullptr);
  std::vector<RecordedOp> ops;
  InstallRecorder(&p, &ops);
  VXRECT r{0, 0, 50, 50};
  // The 100 by 50 texture is scaled by 0.5 to 50 by 25 and centred, which leaves (50 - 25) / 2 =
  // 12.5 above it. The clip operations before and after put the texture at index 1.
  vxPaint_DrawTexture(&p, tex, &r, VX_FIT_ASPECT);
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].op.Kind, VX_OP_CLIP);
  EXPECT_EQ(ops[2].op.Kind, VX_OP_CLIP);
  EXPECT_EQ(std::vector<float>({ops[1].op.X, ops[1].op.Y, ops[1].op.W, ops[1].op.H}),
            std::vector<float>({0, 12.5f, 50, 25}));
  ops.clear();
  // Cover fills the square and crops the source instead: 50 of 100 columns are used, starting at
  // (100 - 50) / 2 = 25.
  vxPaint_DrawTexture(&p, tex, &r, VX_FIT_COVER);
  EXPECT_EQ(std::vector<float>({ops[1].op.SrcX, ops[1].op.SrcY, ops[1].op.SrcW, ops[1].op.SrcH}),
            std::vector<float>({25, 0, 50, 50}));
  ops.clear();
  // Opacity 0 would leave no visible trace, so not even the clip operations are recorded.
  vxPaint_DrawTextureRounded(&p, tex, &r, 8, VX_FIT_COVER, 0);
  EXPECT_TRUE(ops.empty());
  vxPaint_DrawTextureRounded(&p, tex, &r, 8, VX_FIT_COVER, 200);
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[1].op.Kind, VX_OP_TEXTURE);
  // Must come before TearDown, as destroying the renderer also frees its textures.
  SDL_DestroyTexture(tex);
}

using PainterPixels = SurfacePainter;

TEST_F(PainterPixels, ClippedRoundedRectangle) {
  vxPaint_SetFillColor(&p, 0xFFFF0000);
  VXRECT clip{0, 0, 60, 200};
  vxPaint_PushClip(&p, &clip);
  VXRECT r{20, 20, 100, 80};
  // A diameter of 24 rounds the corners with radius 12, so the top-left arc is centred on (32,
  // 32).
  vxPaint_FillRoundRect(&p, &r, 24);
  vxPaint_PopClip(&p);
  Save("paint_clipped_roundrect");
  EXPECT_EQ(Red(40, 50), 255);  // inside
  EXPECT_EQ(Red(59, 50), 255);  // last column inside the clip
  EXPECT_EQ(Red(60, 50), 0);    // clipped away
  EXPECT_EQ(Red(20, 20), 0);    // the rounded corner leaves its tip empty
  EXPECT_EQ(Red(21, 50), 255);
  int partial = 0;              // the arc crosses row 21 with a blended edge
  // At the centre of row 21 the arc is 10.5 above its own centre, so it crosses at 32 - sqrt(144 -
  // 110.25), about x = 26.2, inside the scanned columns.
  for (int x = 20; x < 32; ++x) partial += Red(x, 21) > 0 && Red(x, 21) < 255;
  EXPECT_GE(partial, 1);
}

TEST_F(PainterPixels, AntiAliasedPolygonEdge) {
  vxPaint_SetFillColor(&p, 0xFFFF0000);
  // A steep triangle: its slanted edge crosses pixels at partial coverage.
  VXPOINTF tri[3] = {{10, 10}, {150, 40}, {10, 110}};
  vxPaint_FillPolygonF(&p, tri, 3, 0);
  Save("paint_aa_polygon");
  EXPECT_EQ(Red(30, 60), 255);
  EXPECT_EQ(Red(180, 60), 0);
  int partial = 0;
  // The lower edge runs from (150, 40) to (10, 110), two columns per row, and crosses the centre
  // of row 60 at x = 109. A soft band one pixel across therefore spans about 2.2 columns. The scan
  // starts at 60 to stay away from the left edge.
  for (int x = 60; x < 160; ++x) {
    int v = Red(x, 60);
    if (v > 20 && v < 235) ++partial;
  }
  EXPECT_GE(partial, 1);  // the edge is blended, not stepped
  EXPECT_LE(partial, 3);  // over about one pixel
}

// Edges on whole pixels come out sharp on this renderer too: it keeps only
// whole-pixel vertex positions, so a soft band there used to turn a one-pixel
// frame into two half-tone lines, the outer one outside the shape.
TEST_F(PainterPixels, StraightEdgesOnWholePixelsStaySharp) {
  SDL_Surface* solid = SDL_CreateSurface(8, 8, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillSurfaceRect(solid, nullptr, 0xFFFF0000);
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, solid);
  // The texture has its own copy of the pixels, so the surface can go at once.
  SDL_DestroySurface(solid);
  // Right and bottom are exclusive: the last painted column is 59 and the last row 39, which the
  // probes below rely on.
  const VXRECT r{10, 10, 60, 40};
  struct Probe {
    int x, y, red;
  };
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below capture nothing and get the painter,
    // rectangle and texture as arguments.
    void (*draw)(VX_PAINT*, const VXRECT&, SDL_Texture*);
    std::vector<Probe> probes;
  };
  // Probes on the middle of each side: the shape's edge pixel and its
  // neighbours outside and (for frames) inside.
  const std::vector<Probe> frame1 = {{10, 25, 255}, {9, 25, 0},   {11, 25, 0},  {59, 25, 255}, {60, 25, 0},
                                     {58, 25, 0},   {35, 10, 255}, {35, 9, 0},  {35, 11, 0},   {35, 39, 255},
                                     {35, 40, 0},   {35, 38, 0}};
  const std::vector<Probe> filled = {{10, 25, 255}, {9, 25, 0},   {59, 25, 255}, {60, 25, 0},
                                     {35, 10, 255}, {35, 9, 0},   {35, 39, 255}, {35, 40, 0}};
  const Case cases[] = {
      {"square frame", [](VX_PAINT* q, const VXRECT& b, SDL_Texture*) { vxPaint_FrameRoundRect(q, &b, 0, 1); },
       frame1},
      {"rounded frame", [](VX_PAINT* q, const VXRECT& b, SDL_Texture*) { vxPaint_FrameRoundRect(q, &b, 12, 1); },
       frame1},
      {"two-pixel rounded frame",
       [](VX_PAINT* q, const VXRECT& b, SDL_Texture*) { vxPaint_FrameRoundRect(q, &b, 12, 2); },
       {{10, 25, 255}, {11, 25, 255}, {9, 25, 0}, {12, 25, 0}, {58, 25, 255}, {59, 25, 255}, {60, 25, 0},
        {57, 25, 0}}},
      {"rounded fill", [](VX_PAINT* q, const VXRECT& b, SDL_Texture*) { vxPaint_FillRoundRect(q, &b, 12); },
       filled},
      {"polygon fill",
       [](VX_PAINT* q, const VXRECT& b, SDL_Texture*) {
         const float l = static_cast<float>(b.left), t = static_cast<float>(b.top);
         const float rt = static_cast<float>(b.right), bt = static_cast<float>(b.bottom);
         const VXPOINTF pts[4] = {{l, t}, {rt, t}, {rt, bt}, {l, bt}};
         vxPaint_FillPolygonF(q, pts, 4, 0);
       },
       filled},
      {"rounded texture",
       [](VX_PAINT* q, const VXRECT& b, SDL_Texture* t) {
         vxPaint_DrawTextureRounded(q, t, &b, 12, VX_FIT_STRETCH, 255);
       },
       filled},
      {"joined polyline",
       [](VX_PAINT* q, const VXRECT&, SDL_Texture*) {
         // Points on pixel centres: a stroke of width 1 around 10.5 covers exactly 10 to 11, that
         // is row 10.
         const VXPOINTF pts[3] = {{10.5f, 10.5f}, {59.5f, 10.5f}, {59.5f, 39.5f}};
         vxPaint_PolylineF(q, pts, 3, 1, false, false);
       },
       {{35, 10, 255}, {35, 9, 0}, {35, 11, 0}, {59, 25, 255}, {58, 25, 0}, {60, 25, 0}}},
      {"segments",
       [](VX_PAINT* q, const VXRECT&, SDL_Texture*) {
         // The same path in whole numbers; the painter adds the half pixel itself, so the probes
         // match those of the joined polyline.
         const VXPOINT pts[3] = {{10, 10}, {59, 10}, {59, 39}};
         vxPaint_Polyline(q, pts, 3, 1);
       },
       {{35, 10, 255}, {35, 9, 0}, {35, 11, 0}, {59, 25, 255}, {58, 25, 0}, {60, 25, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Wipes the previous shape, whose red would otherwise satisfy or spoil the next probes.
    Clear(0xFF000000u);
    vxPaint_SetFillColor(&p, 0xFFFF0000);
    vxPaint_SetLineColor(&p, 0xFFFF0000);
    c.draw(&p, r, tex);
    for (const Probe& at : c.probes) EXPECT_EQ(Red(at.x, at.y), at.red) << "at " << at.x << "," << at.y;
  }
  SDL_DestroyTexture(tex);
}

TEST_F(PainterPixels, DashedLine) {
  vxPaint_SetLineColor(&p, 0xFFFF0000);
  vxPaint_SetDash(&p, VX_DASH_DASH);
  VXPOINT pts[2] = {{10, 50}, {190, 50}};
  // Dash and gap lengths are 4 and 3 times the line width. The line covers y from 49.5 to 51.5, so
  // row 50 is fully covered and its red depends on the dashes alone.
  vxPaint_Polyline(&p, pts, 2, 2);  // dashes 8 on, 6 off
  Save("paint_dashed_line");
  // Pixel centres along y = 50.5; the dash starts at x = 10.5.
  EXPECT_GT(Red(13, 50), 200);
  EXPECT_GT(Red(16, 50), 200);
  EXPECT_LT(Red(21, 50), 30);  // in the first gap (18.5 .. 24.5)
  EXPECT_GT(Red(28, 50), 200);  // second dash (24.5 .. 32.5)
  EXPECT_EQ(Red(13, 40), 0);
}

TEST_F(PainterPixels, ClipReplayAndReset) {
  vxPaint_Begin(&p, 10, 10, 100, 100, nullptr);
  VX_PAINTOP clip{};
  clip.Kind = VX_OP_CLIP;
  // In a clip operation PointCount is a switch: 1 sets the rectangle, 0 returns to the bounds. The
  // second replay below therefore ignores the X, Y, W and H left over from the first.
  clip.PointCount = 1;
  clip.X = 300;
  clip.Y = 300;
  clip.W = 10;
  clip.H = 10;
  vxPaint_Replay(&p, &clip);
  vxPaint_FillRectF(&p, 0, 0, kW, kH, 0xFFFF0000);
  EXPECT_EQ(Red(50, 50), 0);  // outside the bounds: everything clipped away
  clip.PointCount = 0;
  vxPaint_Replay(&p, &clip);
  vxPaint_FillRectF(&p, 0, 0, kW, kH, 0xFFFF0000);
  EXPECT_EQ(Red(50, 50), 255);
  EXPECT_EQ(Red(5, 5), 0);  // reset to Bounds, not to the whole target
}

// Recording then replaying on a screen painter gives the same pixels as drawing directly.
TEST_F(PainterPixels, RecordReplayRoundTripMatchesDirectDrawing) {
  // Takes the painter as an argument so that the drawing and the recording painter get exactly the
  // same calls, covering fills, outlines, a gradient, clips and dashes.
  auto scene = [](VX_PAINT* q) {
    vxPaint_Begin(q, 5, 5, 180, 100, nullptr);
    vxPaint_SetFillColor(q, 0xFF20A0FF);
    vxPaint_SetLineColor(q, 0xFFFFFF00);
    VXRECT a{0, 0, 60, 40};
    vxPaint_FillRoundRectFrame(q, &a, 12, 2);
    VXRECT e{70, 0, 120, 50};
    vxPaint_FillEllipse(q, &e, 1);
    vxPaint_FillGradient(q, &a, 0xFFFF0000, 0xFF0000FF, VX_GRADIENT_DIAGONAL, 0);
    VXRECT c{0, 50, 100, 90};
    vxPaint_PushClip(q, &c);
    vxPaint_SetDash(q, VX_DASH_DASHDOT);
    VXPOINT pts[3] = {{0, 60}, {90, 85}, {170, 55}};
    vxPaint_Polyline(q, pts, 3, 3);
    vxPaint_PopClip(q);
    vxPaint_Line(q, 2, 130, 10, 170, 40);
  };
  scene(&p);
  // A copy is needed because the replay draws over the same surface.
  std::vector<uint32_t> direct(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) direct[y * kW + x] = Pixel(x, y);
  Save("paint_roundtrip_direct");

  std::vector<RecordedOp> ops;
  VX_PAINT rec;
  // Recording needs neither renderer nor text engine, but the recorder must be installed before
  // the first drawing call.
  vxPaint_Init(&rec, nullptr, nullptr, 1.0f, nullptr);
  InstallRecorder(&rec, &ops);
  scene(&rec);
  ASSERT_GT(ops.size(), 8u);

  Clear(0xFF000000);
  // The bounds match those in scene, so clip operations that return to the bounds mean the same
  // area.
  vxPaint_Begin(&p, 5, 5, 180, 100, nullptr);
  for (RecordedOp& r : ops) {
    // The recorded pointer belonged to the painter and may no longer be valid, so it is aimed at
    // the copied points. Text would need the same, but this scene draws none.
    r.op.Points = r.points.empty() ? nullptr : r.points.data();
    vxPaint_Replay(&p, &r.op);
  }
  int differing = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) differing += Pixel(x, y) != direct[y * kW + x];
  EXPECT_EQ(differing, 0);
}

TEST_F(PainterPixels, ReplayKeepsRecordedWidthUnderOtherScale) {
  std::vector<RecordedOp> ops;
  VX_PAINT rec;
  vxPaint_Init(&rec, nullptr, nullptr, 2.0f, nullptr);
  InstallRecorder(&rec, &ops);
  VXPOINT pts[2] = {{10, 50}, {190, 50}};
  // Width 2 at scale 2 is recorded as 4 target pixels. Both painters that replay it have scale 1
  // and must keep the 4, neither scaling it again nor undoing the scale.
  vxPaint_Polyline(&rec, pts, 2, 2);
  ASSERT_EQ(ops.size(), 1u);
  p.Scale = 1.0f;
  ops[0].op.Points = ops[0].points.data();
  std::vector<RecordedOp> again;
  VX_PAINT fwd;
  vxPaint_Init(&fwd, nullptr, nullptr, 1.0f, nullptr);
  InstallRecorder(&fwd, &again);
  vxPaint_Replay(&fwd, &ops[0].op);  // a recording painter forwards unchanged
  ASSERT_EQ(again.size(), 1u);
  EXPECT_FLOAT_EQ(again[0].op.Width, 4);
  vxPaint_Replay(&p, &ops[0].op);
  // 4 pixels wide around y = 50.5: rows 49 to 51 full, 48 and 52 half covered.
  EXPECT_GT(Red(100, 49), 240);
  EXPECT_GT(Red(100, 51), 240);
  EXPECT_GT(Red(100, 52), 90);
  EXPECT_LT(Red(100, 53), 10);
}

TEST_F(PainterPixels, GradientAndRoundedTextureWithOpacity) {
  VXRECT g{0, 0, 100, 20};
  vxPaint_FillGradient(&p, &g, 0xFFFF0000, 0xFF0000FF, VX_GRADIENT_HORIZONTAL, 0);
  EXPECT_GT(Red(2, 10), 240);
  EXPECT_LT(Red(97, 10), 15);
  // Half-way along, red has dropped to about 255 / 2; the margin leaves room for rounding and for
  // sampling at the pixel centre.
  EXPECT_NEAR(Red(50, 10), 128, 6);
  SDL_Surface* white = SDL_CreateSurface(40, 40, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillSurfaceRect(white, nullptr, 0xFFFFFFFF);
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, white);
  SDL_DestroySurface(white);
  // The opacity takes effect through blending: white at 128 of 255 over black gives about 128.
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  VXRECT r{100, 40, 160, 100};
  vxPaint_DrawTextureRounded(&p, tex, &r, 30, VX_FIT_STRETCH, 128);
  Save("paint_gradient_texture");
  EXPECT_NEAR(Red(130, 70), 128, 8);  // half opacity over black
  // The corner radius is 30 / 2 = 15 around (115, 55). The centre of this pixel is about 19 away
  // from there, so it lies outside the arc.
  EXPECT_EQ(Red(101, 41), 0);         // the rounded corner is left out
  SDL_DestroyTexture(tex);
}
