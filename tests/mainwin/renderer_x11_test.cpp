// On a real X display without a GPU, OpenGL is a software rasteriser (the
// whole GL stack loaded, slower to the first frame, about 90 MB more
// resident): the main window draws with SDL's own software renderer unless
// SDL_RENDER_DRIVER names another.
#include <gtest/gtest.h>

#include <string>

#include "platform/os.h"
#include "tests/mainwin/x11_fixture.h"

namespace renderer_x11_test {

class RendererChoice : public mwtest::X11WindowTest {};

TEST_F(RendererChoice, WithoutAGpuTheWindowDrawsWithTheSoftwareRenderer) {
  if (vx::HasGpuRenderDevice()) GTEST_SKIP() << "this machine has a GPU render node";
  // The tests' environment names the renderer; a user's usually does not.
  // SDL reads hints from its own copy of the environment.
  SDL_Environment* env = SDL_GetEnvironment();
  const char* named = SDL_GetEnvironmentVariable(env, "SDL_RENDER_DRIVER");
  const std::string environment = named ? named : "";
  SDL_UnsetEnvironmentVariable(env, "SDL_RENDER_DRIVER");
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  Create();
  if (named) SDL_SetEnvironmentVariable(env, "SDL_RENDER_DRIVER", environment.c_str(), true);
  ASSERT_NE(Host(), nullptr);
  ASSERT_NE(Host()->renderer, nullptr);
  EXPECT_STREQ(SDL_GetRendererName(Host()->renderer), "software");
}

}  // namespace renderer_x11_test
