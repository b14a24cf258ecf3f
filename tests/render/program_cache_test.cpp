// The shader programs kept between starts: a kept program is handed back
// without building, one the driver refuses is built anew over it, and the
// menu drawn with kept programs looks as it does with freshly built ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/gl/program_cache.h"
#include "platform/sdl/window.h"
#include "shell/main_menu_scene.h"
#include "tests/harness.h"
#include "tests/render/drawn_picture.h"
#include "tests/store/scratch_folder.h"

namespace gg {
namespace {

namespace fs = std::filesystem;

const std::string kVertex = "#version 330 core\nlayout(location = 0) in vec3 aPosition;\n"
                            "void main() { gl_Position = vec4(aPosition, 1.0); }\n";
const std::string kFragment = "#version 330 core\nout vec4 fragColour;\n"
                              "void main() { fragColour = vec4(1.0, 0.5, 0.0, 1.0); }\n";
const std::string kSources = kVertex + '\0' + kFragment;

class ProgramCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    window_ = Window::open({.size = {64, 64}, .offscreen = true});
    ASSERT_TRUE(window_);
  }
  // Builds the test program from its sources, counting the builds.
  GLuint build() {
    ++builds_;
    const GLuint shaders[] = {gl::CreateShader(GL_VERTEX_SHADER), gl::CreateShader(GL_FRAGMENT_SHADER)};
    const GLuint program = gl::CreateProgram();
    for (int i = 0; i < 2; ++i) {
      const char* text = (i == 0 ? kVertex : kFragment).c_str();
      gl::ShaderSource(shaders[i], 1, &text, nullptr);
      gl::CompileShader(shaders[i]);
      gl::AttachShader(program, shaders[i]);
    }
    gl::ProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    gl::LinkProgram(program);
    for (GLuint shader : shaders) gl::DeleteShader(shader);
    return program;
  }
  // The program `cache` gives for the test sources, checked to be linked.
  GLuint programFrom(ProgramCache& cache) {
    const GLuint program = cache.program(kSources, [this] { return build(); });
    GLint linked = 0;
    if (program) gl::GetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_TRUE(linked);
    return program;
  }

  std::unique_ptr<Window> window_;
  int builds_ = 0;
};

TEST_F(ProgramCacheTest, AKeptProgramIsHandedBackWithoutBuilding) {
  const test::ScratchFolder scratch("gg-programs");
  const fs::path folder = scratch / "programs"; // made when first kept
  ProgramCache first(folder);
  programFrom(first);
  ASSERT_EQ(builds_, 1);
  EXPECT_TRUE(fs::exists(first.fileFor(kSources)));

  ProgramCache next(folder);
  programFrom(next);
  programFrom(next);
  EXPECT_EQ(builds_, 1);
  // Other sources are another program, with a file of their own.
  EXPECT_NE(next.fileFor(kSources), next.fileFor(kSources + " "));
}

TEST_F(ProgramCacheTest, AFileTheDriverRefusesIsBuiltAnewAndKeptOverIt) {
  const test::ScratchFolder scratch("gg-programs");
  ProgramCache cache(scratch.path());
  const fs::path file = cache.fileFor(kSources);
  for (const std::string& damaged : {std::string("\x01\x02\x03\x04 not a program"), std::string("\x01\x02")}) {
    test::writeFile(file, damaged);
    const int before = builds_;
    programFrom(cache);
    EXPECT_EQ(builds_, before + 1);
    programFrom(cache); // the program built in its place is kept
    EXPECT_EQ(builds_, before + 1);
  }
}

TEST_F(ProgramCacheTest, WithNoFolderEveryProgramIsBuiltAndNoneKept) {
  ProgramCache cache{fs::path()};
  EXPECT_TRUE(cache.fileFor(kSources).empty());
  programFrom(cache);
  programFrom(cache);
  EXPECT_EQ(builds_, 2);
}

// The menu drawn by a start that built its programs and by the next one,
// which loads them, is the same picture to the pixel.
TEST(KeptPrograms, DrawTheMenuAsBuiltOnesDo) {
  const test::ScratchFolder scratch("gg-programs");
  test::Picture pictures[2];
  for (int start = 0; start < 2; ++start) {
    const auto window = Window::open({.size = {480, 270}, .offscreen = true, .programs = scratch.path()});
    ASSERT_TRUE(window);
    test::Harness harness(test::Harness::single(buildMainMenu));
    harness.launch();
    harness.frames(300); // the menu's reveal is over
    pictures[start] = test::drawPicture(*window, harness, "kept_programs_" + std::to_string(start));
    if (start == 0) {
      EXPECT_FALSE(fs::is_empty(scratch.path()));
    }
  }
  ASSERT_FALSE(pictures[0].rgba.empty());
  EXPECT_EQ(pictures[0].rgba, pictures[1].rgba);
}

} // namespace
} // namespace gg
