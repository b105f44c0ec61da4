// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the manual page detonaut.6 from the text --help prints, so the two always say the
// same:  man-page VERSION OUT_FILE.  The build runs it.
//
// The help's layout carries the structure: its first line is the synopsis; a line indented
// by two spaces starts an entry (the term, then two or more spaces, then the text) and
// deeper-indented lines go on with it; a blank line ends a part, and a part whose first
// line is "Heading:" or "Heading: text" becomes a section of that name.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

namespace {

// Text as roff shows it literally: backslashes escaped, a dash a real minus (flags are
// typed), and a line that would start with a control character protected.
std::string roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::size_t indentOf(const std::string& line) {
  const std::size_t at = line.find_first_not_of(' ');
  return at == std::string::npos ? line.size() : at;
}

// Entries of one part: ".TP" with the term in bold and its text after.
void writeEntries(std::ostream& out, const std::vector<std::string>& lines, std::size_t from) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (indentOf(line) > 2) {
      out << roff(line.substr(indentOf(line))) << "\n";
      continue;
    }
    const std::string entry = line.substr(indentOf(line));
    const std::size_t gap = entry.find("  ");
    out << ".TP\n.B " << roff(entry.substr(0, gap)) << "\n";
    if (gap != std::string::npos) out << roff(entry.substr(entry.find_first_not_of(' ', gap))) << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: man-page VERSION OUT_FILE\n", stderr);
    return 2;
  }
  std::vector<std::vector<std::string>> parts(1);
  std::istringstream help(engine::app::usageText());
  for (std::string line; std::getline(help, line);) {
    if (line.empty()) {
      parts.emplace_back();
      continue;
    }
    parts.back().push_back(line);
  }

  std::ostringstream out;
  out << ".TH DETONAUT 6 \"\" \"detonaut " << argv[1] << "\" \"Games\"\n"
      << ".SH NAME\ndetonaut \\- a grid-based action game of mazes and bombs\n"
      << ".SH SYNOPSIS\n.B detonaut\n[\\fIoptions\\fR]\n"
      << ".SH DESCRIPTION\nA hero walks a maze of walls and breakable blocks, lays timed bombs whose blasts\n"
      << "run in a cross, fights enemies and bosses, collects power-ups and leaves each level\n"
      << "through a portal. Without options the game opens its window on the main menu.\n"
      << ".SH OPTIONS\n";
  const std::vector<std::string>& flags = parts.front();
  writeEntries(out, flags, 1);  // the first line is the synopsis
  for (std::size_t p = 1; p < parts.size(); ++p) {
    const std::vector<std::string>& part = parts[p];
    if (part.empty()) continue;
    const std::string& first = part.front();
    const std::size_t colon = first.find(':');
    if (colon == std::string::npos) {
      out << ".PP\n";
      for (const std::string& line : part) out << roff(line) << "\n";
      continue;
    }
    out << ".SH " << roff(upper(first.substr(0, colon))) << "\n";
    const std::string rest = first.substr(colon + 1);
    if (rest.find_first_not_of(' ') == std::string::npos) {
      writeEntries(out, part, 1);
      continue;
    }
    out << roff(rest.substr(rest.find_first_not_of(' '))) << "\n";
    for (std::size_t i = 1; i < part.size(); ++i) out << roff(part[i]) << "\n";
  }
  out << ".SH FILES\n"
      << ".TP\n.I $XDG_DATA_HOME/detonaut/prefs.sqlite3\nthe saves (~/.local/share/detonaut when "
         "XDG_DATA_HOME is unset)\n"
      << ".TP\n.I $XDG_STATE_HOME/detonaut/replays/last\\-session.rec\nthe last run in a window, for "
         "\"Watch last game\"\n";

  std::ofstream file(argv[2], std::ios::trunc);
  file << out.str();
  file.close();
  if (!file) {
    std::fprintf(stderr, "man-page: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
