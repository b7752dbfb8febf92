#pragma once

// Outside tools that judge a chart: xmllint (libxml2-utils) for
// well-formed XML, rsvg-convert (librsvg2-bin) to render it, and libpng to
// read the picture back.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#if GASCOMP_HAVE_PNG
#include <png.h>
#endif

namespace gascomp::testing {

inline bool have_tool(const std::string& path) {
  return ::access(path.c_str(), X_OK) == 0;
}

constexpr const char* kXmllint = "/usr/bin/xmllint";
constexpr const char* kRsvgConvert = "/usr/bin/rsvg-convert";

// Runs a tool with its output thrown away; its exit status.
inline int run_tool(std::vector<std::string> args) {
  // What the test wrote and still buffers would go out again from the child.
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    std::vector<char*> argv;
    for (std::string& arg : args)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::freopen("/dev/null", "w", stdout);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Picture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgb;  // width x height x 3

  // Pixels within `tolerance` of the colour in each channel.
  std::size_t count(std::uint32_t colour, int tolerance) const {
    const int want[] = {static_cast<int>(colour >> 16), static_cast<int>((colour >> 8) & 0xff),
                        static_cast<int>(colour & 0xff)};
    std::size_t n = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
      bool near = true;
      for (int c = 0; c < 3; ++c)
        near = near && std::abs(rgb[i + static_cast<std::size_t>(c)] - want[c]) <= tolerance;
      if (near) ++n;
    }
    return n;
  }
};

// Whether the picture reader was built in.
constexpr bool kCanReadPng = GASCOMP_HAVE_PNG != 0;

inline std::optional<Picture> read_png(const std::string& path) {
#if GASCOMP_HAVE_PNG
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  Picture picture;
  picture.width = image.width;
  picture.height = image.height;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  // Anything transparent is shown on white.
  png_color white = {255, 255, 255};
  if (!png_image_finish_read(&image, &white, picture.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
#else
  (void)path;
  return std::nullopt;
#endif
}

}  // namespace gascomp::testing
