#pragma once
// Reading a PNG back through ImageMagick, an independent decoder, when it is installed.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform_test {

inline bool HaveIdentify() { return std::system("command -v identify >/dev/null 2>&1") == 0; }

inline std::string Shell(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// "W H R G B" of the image and its pixel at x, y, as identify decodes them.
inline std::string IdentifyPixel(const std::string& file, int x, int y) {
  const std::string at = "p{" + std::to_string(x) + "," + std::to_string(y) + "}";
  return Shell("identify -regard-warnings -format '%w %h %[fx:int(255*" + at + ".r+0.5)] %[fx:int(255*" + at +
               ".g+0.5)] %[fx:int(255*" + at + ".b+0.5)]' '" + file + "' 2>&1");
}

}  // namespace platform_test
