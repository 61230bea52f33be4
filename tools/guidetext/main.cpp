// zr_guidetext: the player's guide as plain text, as the program's 使用说明
// window shows it (shell/guide_text.h), for the download's 使用说明.txt.
//
//   zr_guidetext GUIDE.md    writes the text (UTF-8, "\n" line ends) to stdout
//
// Exit code 1 when the file cannot be read, 2 for a bad command line.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "guide/guide_text.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zr_guidetext GUIDE.md\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream markdown;
  markdown << in.rdbuf();
  if (!in) {
    std::cerr << "zr_guidetext: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string text = zr::guide::guidePlainText(markdown.str());
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
