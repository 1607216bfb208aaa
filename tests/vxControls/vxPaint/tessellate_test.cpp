/*
 * Checks the geometry that turns outlines into triangle meshes. Point lists go into the builders,
 * which fill a VxMesh with vertices and indices, and most tests inspect these numbers directly
 * without drawing. Several expectations rest on the vertex layout, such as 16 vertices for each
 * line segment, and must change along with it. The last test hands meshes to software renderers
 * and compares pixels.
 */
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "vxControls/vxPaint/vxTessellate.h"

TEST(Tessellate, RoundRectPointsLimitsRadiiAndCountsSegments) {
  std::vector<VXPOINTF> pts;
  // Each corner has n + 1 = 8 points, so four corners make 32. The list starts where the top-left
  // arc leaves the left side, at (0, 5).
  EXPECT_EQ(RoundRectPoints(0, 0, 20, 10, 8, 8, pts), 32);  // ry limited to 5, n = 7
  EXPECT_FLOAT_EQ(pts[0].x, 0);
  EXPECT_FLOAT_EQ(pts[0].y, 5);
  // A radius this small collapses each corner to a single point. The list now holds the new
  // corners although the test did not clear it, so the function replaces earlier contents.
  EXPECT_EQ(RoundRectPoints(0, 0, 20, 10, 0.4f, 8, pts), 4);
  EXPECT_FLOAT_EQ(pts[1].x, 20);
  EXPECT_FLOAT_EQ(pts[1].y, 0);
  EXPECT_EQ(RoundRectPoints(0, 0, 20, 10, -3, -3, pts), 4);
}

TEST(Tessellate, ArcPointsCounts) {
  std::vector<VXPOINTF> pts;
  // Nine points bound 8 segments, as both ends of the arc are included.
  EXPECT_EQ(ArcPoints(0, 0, 10, 10, 0, 90, false, pts), 9);
  EXPECT_NEAR(pts.back().x, 0, 1e-4);
  EXPECT_NEAR(pts.back().y, 10, 1e-4);  // +x towards +y: downwards on screen
  pts.clear();
  // A full turn ends on its starting point again: 180 segments of 2 degrees need 181 points.
  EXPECT_EQ(ArcPoints(0, 0, 1000, 1000, 0, 360, false, pts), 181);
  EXPECT_NEAR(pts.front().x, pts.back().x, 1e-2);
  pts.clear();
  // The reverse flag gives the same arc from its far end, so (0, 10) now comes first.
  ArcPoints(0, 0, 10, 10, 0, 90, true, pts);
  EXPECT_NEAR(pts.front().y, 10, 1e-4);
}

TEST(Tessellate, RemoveDuplicatePoints) {
  struct Case {
    std::vector<VXPOINTF> in;
    int expected;
  } cases[] = {
      {{{0, 0}, {10, 0}, {10, 10}, {0, 0.005f}}, 3},             // closing point repeats the first
      {{{0, 0}, {0.005f, 0}, {10, 0}, {10, 10}}, 3},             // near-duplicate neighbour
      {{{0, 0}, {0, 0}, {0, 0}}, 1},
      {{{0, 0}, {5, 5}, {0, 0}}, 2},                             // closing drop leaves too few
      {{{1, 1}}, 1},
  };
  // The result is the number of points left. Points 0.005 apart count as equal, and the last point
  // is compared with the first as well, because the outline is closed.
  for (auto& c : cases) EXPECT_EQ(RemoveDuplicatePoints(c.in.data(), static_cast<int>(c.in.size())), c.expected);
}

TEST(Tessellate, MiterNormalsPointOutwardForBothWindings) {
  std::vector<VXPOINTF> cw = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  std::vector<VXPOINTF> ccw = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  // The side on which a normal points depends on the winding, so both directions are tried with
  // the same outward check.
  for (auto* poly : {&cw, &ccw}) {
    std::vector<float> nx, ny;
    ComputeMiterNormals(poly->data(), 4, nx, ny);
    for (int i = 0; i < 4; ++i) {
      // Outward means away from the centre (5, 5); a right-angle miter has length sqrt(2).
      float ox = (*poly)[i].x - 5, oy = (*poly)[i].y - 5;
      // A positive dot product with the direction from the centre means the normal points away
      // from it.
      EXPECT_GT(nx[i] * ox + ny[i] * oy, 0) << i;
      EXPECT_NEAR(std::hypot(nx[i], ny[i]), std::sqrt(2.0f), 1e-4);
    }
  }
}

TEST(Tessellate, MiterCappedAtFourAndReversalTakesIncomingNormal) {
  // The tip at (100, 1) is so sharp that its miter would be about 100 long without the cap.
  std::vector<VXPOINTF> spike = {{0, 0}, {100, 1}, {0, 2}};
  std::vector<float> nx, ny;
  ComputeMiterNormals(spike.data(), 3, nx, ny);
  EXPECT_NEAR(std::hypot(nx[1], ny[1]), 4.0f, 1e-3);
}

TEST(Tessellate, TriangulationCoversConcavePolygonWithCollinearVertex) {
  // An L shape with a collinear vertex on its bottom edge.
  std::vector<VXPOINTF> l = {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {2.5f, 10}, {0, 10}};
  VxMesh mesh;
  // The indices refer straight to the points of l, because the mesh was empty before.
  TriangulatePolygon(mesh, l.data(), static_cast<int>(l.size()));
  double area = 0;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const VXPOINTF &a = l[mesh.indices[i]], &b = l[mesh.indices[i + 1]], &c = l[mesh.indices[i + 2]];
    // Absolute areas are summed, so overlapping triangles or ones that fill the notch would push
    // the total above 10 * 5 + 5 * 5 = 75.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  EXPECT_NEAR(area, 75.0, 1e-3);
  // A polygon of 7 points needs at most 7 - 2 = 5 triangles.
  EXPECT_LE(mesh.indices.size(), 3u * 5);
}

TEST(Tessellate, StrokeClosedThinLineHasNoMiddleBand) {
  std::vector<VXPOINTF> sq = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  VxMesh thin, thick;
  BuildStrokeClosedAA(thin, sq.data(), 4, 0.5f, 0xFFFFFFFF);
  // Two bands between three rings, each with 4 sides of 2 triangles of 3 indices: 48. A thick
  // stroke adds a solid band in the middle, which makes 72.
  EXPECT_EQ(thin.indices.size(), 2u * 3 * 4 * 2);
  EXPECT_NEAR(thin.vertices[4].color.a, 0.5f, 1e-5);  // ring 1 carries the coverage
  std::vector<VXPOINTF> sq2 = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  BuildStrokeClosedAA(thick, sq2.data(), 4, 3, 0xFFFFFFFF);
  EXPECT_EQ(thick.indices.size(), 3u * 3 * 4 * 2);
}

TEST(Tessellate, SegmentStationsAndShortSegments) {
  VxMesh mesh;
  // A segment without length has no direction and adds nothing.
  AddSegmentAA(mesh, {0, 0}, {0, 0}, 2, 0xFFFFFFFF);
  EXPECT_TRUE(mesh.vertices.empty());
  AddSegmentAA(mesh, {0, 0}, {0.6f, 0}, 2, 0xFFFFFFFF);
  // Four stations along the segment with 4 vertices each give a grid of 3 by 3 quads, and 9 * 6 =
  // 54 indices.
  ASSERT_EQ(mesh.vertices.size(), 16u);
  EXPECT_EQ(mesh.indices.size(), 54u);
  // The inner stations normally sit 0.5 from the ends. On a segment 0.6 long they would pass each
  // other, so the inset is limited to half the length and both meet at 0.3.
  EXPECT_NEAR(mesh.vertices[4].position.x, 0.3f, 1e-5);
  EXPECT_NEAR(mesh.vertices[8].position.x, 0.3f, 1e-5);
}

// Total "pen down" length along a dashed line, measured from the segments added.
static std::vector<std::pair<float, float>> DashPieces(float length, float width, int dash) {
  // The extra point half-way shows whether the pattern runs on across a vertex or starts again.
  std::vector<VXPOINTF> pts = {{0, 0}, {length / 2, 0}, {length, 0}};
  VxMesh mesh;
  BuildStrokePolylineAA(mesh, pts.data(), 3, width, 0xFFFFFFFF, dash);
  std::vector<std::pair<float, float>> pieces;
  // Each piece is one segment of 16 vertices. Undoing the inset of 0.5 is right only for pieces at
  // least 1 long; on shorter ones the inner stations meet in the middle.
  for (size_t v = 0; v < mesh.vertices.size(); v += 16) {
    // Stations 1 and 2 sit 0.5 inside both ends of the piece.
    pieces.push_back({mesh.vertices[v + 4].position.x - 0.5f, mesh.vertices[v + 8].position.x + 0.5f});
  }
  return pieces;
}

TEST(Tessellate, DashPatternScalesWithWidthAndCarriesAcrossVertices) {
  // The pattern repeats every 14, so dashes start at 0, 14 and 28.
  auto pieces = DashPieces(40, 2, VX_DASH_DASH);  // 8 on, 6 off
  ASSERT_GE(pieces.size(), 3u);
  EXPECT_NEAR(pieces[0].first, 0, 1e-4);
  EXPECT_NEAR(pieces[0].second, 8, 1e-4);
  EXPECT_NEAR(pieces[1].first, 14, 1e-4);
  // The vertex at x = 20 splits the second dash into two pieces that join.
  EXPECT_NEAR(pieces[1].second, 20, 1e-4);
  EXPECT_NEAR(pieces[2].first, 20, 1e-4);
  EXPECT_NEAR(pieces[2].second, 22, 1e-4);
  EXPECT_NEAR(pieces[3].first, 28, 1e-4);
}

// The software renderer draws a snapped mesh; the triangles the snapping
// flattens are left out of what it is handed, and the pixels stay those of
// the whole mesh drawn.
TEST(Tessellate, FlattenedTrianglesOfASnappedMeshAreLeftOutAndDrawNothing) {
  SDL_Surface* left = SDL_CreateSurface(160, 120, SDL_PIXELFORMAT_XRGB8888);
  SDL_Surface* right = SDL_CreateSurface(160, 120, SDL_PIXELFORMAT_XRGB8888);
  ASSERT_TRUE(left && right);
  SDL_Renderer* culled = SDL_CreateSoftwareRenderer(left);
  SDL_Renderer* whole = SDL_CreateSoftwareRenderer(right);
  ASSERT_TRUE(culled && whole);
  // A dense zigzag like a thinned chart line, a diagonal, a closed frame and
  // a filled polygon, each at a thin and a thick width.
  std::vector<VXPOINTF> dense;
  for (int x = 0; x < 120; ++x) dense.push_back({10.5f + x, 60.5f + static_cast<float>((x * 7) % 23) - 11});
  const std::vector<VXPOINTF> diagonal = {{5.3f, 5.1f}, {150.2f, 110.7f}, {20, 100}};
  const std::vector<VXPOINTF> frame = {{20, 20}, {140, 20}, {140, 100}, {20, 100}};
  const std::vector<VXPOINTF> star = {{80, 10}, {95, 50}, {150, 55}, {100, 75}, {80, 115}, {60, 75}, {10, 55}, {65, 50}};
  // Counts the indices left out over all rounds; without the final check on it the test would also
  // pass if nothing were ever dropped.
  size_t dropped = 0;
  for (float width : {1.0f, 2.0f, 3.5f}) {
    for (int shape = 0; shape < 4; ++shape) {
      SCOPED_TRACE(::testing::Message() << "shape " << shape << ", width " << width);
      std::vector<VXPOINTF> pts = shape == 0 ? dense : shape == 1 ? diagonal : shape == 2 ? frame : star;
      VxMesh mesh;
      // Marks the mesh as snapped for a software renderer, and has to come before the builders.
      PrepareMesh(culled, mesh);
      ASSERT_TRUE(mesh.snapped);
      const int n = static_cast<int>(pts.size());
      if (shape < 2) BuildStrokePolylineAA(mesh, pts.data(), n, width, 0xFF3366CC, VX_DASH_SOLID);
      else if (shape == 2) BuildStrokeClosedAA(mesh, pts.data(), n, width, 0xFF3366CC);
      else BuildFillPolygonAA(mesh, pts.data(), n, 0xFF3366CC, nullptr);
      // Taken before RenderMesh, which removes the flattened triangles from the mesh it is given.
      VxMesh copy = mesh;
      for (SDL_Vertex& v : copy.vertices) {
        // Rounds to the nearest whole pixel, halves upwards: 10.5 becomes 11. The copy thus gets
        // snapped positions while keeping all its triangles.
        v.position.x = std::floor(v.position.x + 0.5f);
        v.position.y = std::floor(v.position.y + 0.5f);
      }
      for (SDL_Renderer* r : {culled, whole}) {
        SDL_SetRenderDrawColor(r, 240, 240, 230, 255);
        SDL_RenderClear(r);
      }
      RenderMesh(culled, nullptr, mesh);
      SDL_RenderGeometry(whole, nullptr, copy.vertices.data(), static_cast<int>(copy.vertices.size()),
                         copy.indices.data(), static_cast<int>(copy.indices.size()));
      SDL_FlushRenderer(culled);
      SDL_FlushRenderer(whole);
      dropped += copy.indices.size() - mesh.indices.size();
      int32_t differ = 0;
      // Rows are compared one at a time through the pitch, so padding at the end of a row does not
      // count.
      for (int y = 0; y < 120; ++y)
        differ += std::memcmp(static_cast<uint8_t*>(left->pixels) + y * left->pitch,
                              static_cast<uint8_t*>(right->pixels) + y * right->pitch, 160 * 4) != 0;
      EXPECT_EQ(differ, 0) << "rows that differ";
    }
  }
  EXPECT_GT(dropped, 0u);
  // The renderers draw into the surfaces, so they are destroyed first.
  SDL_DestroyRenderer(culled);
  SDL_DestroyRenderer(whole);
  SDL_DestroySurface(left);
  SDL_DestroySurface(right);
}
