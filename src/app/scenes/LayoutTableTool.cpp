// The build's layout table tool: writes the shipped interface layout as C++ (src/CMakeLists.txt
// runs it over assets/interface.json), so the program starts without reading that text. The
// output holds the text itself, which tells the shipped file when content brings it, and the
// entries and warnings InterfaceLayout::FromJson gives for it, as InterfaceLayout::BuiltIn.
//
//   dragrace-layout-table INPUT.json OUTPUT.cpp
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenes/InterfaceLayout.h"
#include "platform/json/JsonDocument.h"

namespace {

using app::InterfaceLayout;

// A C++ string literal of the bytes: printable ASCII as it is, everything else in octal.
std::string Quoted(std::string_view bytes) {
  std::string out = "\"";
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c >= 0x20 && c < 0x7f) {
      out += ch;
    } else {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    }
  }
  return out + "\"";
}

// The shortest form that reads back as the same float, as a float literal.
std::string Float(float f) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, f);
  std::string s(buffer, r.ptr);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s + "f";
}

std::string Pair(platform::Vec2 v) { return "V{" + Float(v.x) + ", " + Float(v.y) + "}"; }
std::string Colour(platform::Color c) {
  return "C{" + Float(c.r) + ", " + Float(c.g) + ", " + Float(c.b) + ", " + Float(c.a) + "}";
}

// Every field of an entry, in the order of its declaration.
template <class Visit>
void ForEachField(Visit&& v) {
  using E = InterfaceLayout::Entry;
  v("path", &E::path);
  v("below", &E::below);
  v("anchorMin", &E::anchorMin);
  v("anchorMax", &E::anchorMax);
  v("pivot", &E::pivot);
  v("size", &E::size);
  v("position", &E::position);
  v("color", &E::color);
  v("textColor", &E::textColor);
  v("outline", &E::outline);
  v("caption", &E::caption);
  v("label", &E::label);
  v("labelAlignment", &E::labelAlignment);
  v("fontSize", &E::fontSize);
  v("sliced", &E::sliced);
  v("alignment", &E::alignment);
  v("selectedColor", &E::selectedColor);
  v("currentColor", &E::currentColor);
  v("fillMethod", &E::fillMethod);
  v("fillOrigin", &E::fillOrigin);
  v("track", &E::track);
  v("sprite", &E::sprite);
  v("backdrop", &E::backdrop);
  v("parent", &E::parent);
}

template <class T>
using Field = T InterfaceLayout::Entry::*;

// The table's row: the entry with its words as constant texts (nullptr: none), so the whole
// table is constant data.
struct RowType {
  std::ostream& out;
  void operator()(const char* n, Field<std::string>) { Line("const char* ", n, " = \"\""); }
  void operator()(const char* n, Field<bool>) { Line("bool ", n, " = false"); }
  void operator()(const char* n, Field<std::optional<std::string>>) {
    Line("const char* ", n, " = nullptr");
  }
  void operator()(const char* n, Field<std::optional<bool>>) { Line("std::optional<bool> ", n); }
  void operator()(const char* n, Field<std::optional<int32_t>>) {
    Line("std::optional<int32_t> ", n);
  }
  void operator()(const char* n, Field<std::optional<platform::Vec2>>) {
    Line("std::optional<platform::Vec2> ", n);
  }
  void operator()(const char* n, Field<std::optional<platform::Color>>) {
    Line("std::optional<platform::Color> ", n);
  }
  void Line(const char* type, const char* name, const char* init = "{}") {
    out << "  " << type << name << init << ";\n";
  }
};

// One row's fields, those an entry has.
struct RowValues {
  std::ostream& out;
  const InterfaceLayout::Entry& e;
  void operator()(const char* n, Field<std::string> f) { Put(n, Quoted(e.*f)); }
  void operator()(const char* n, Field<bool> f) {
    if (e.*f) Put(n, "true");
  }
  void operator()(const char* n, Field<std::optional<std::string>> f) {
    if (e.*f) Put(n, Quoted(*(e.*f)));
  }
  void operator()(const char* n, Field<std::optional<bool>> f) {
    if (e.*f) Put(n, *(e.*f) ? "true" : "false");
  }
  void operator()(const char* n, Field<std::optional<int32_t>> f) {
    if (e.*f) Put(n, std::to_string(*(e.*f)));
  }
  void operator()(const char* n, Field<std::optional<platform::Vec2>> f) {
    if (e.*f) Put(n, Pair(*(e.*f)));
  }
  void operator()(const char* n, Field<std::optional<platform::Color>> f) {
    if (e.*f) Put(n, Colour(*(e.*f)));
  }
  void Put(const char* name, const std::string& value) {
    out << "    ." << name << " = " << value << ",\n";
  }
};

// From a row to its entry.
struct RowCopy {
  std::ostream& out;
  void operator()(const char* n, Field<std::string>) { Line("e.", n, " = r.", n); }
  void operator()(const char* n, Field<std::optional<std::string>>) {
    out << "    if (r." << n << " != nullptr) e." << n << ".emplace(r." << n << ");\n";
  }
  template <class T>
  void operator()(const char* n, Field<T>) {
    Line("e.", n, " = r.", n);
  }
  void Line(const char* a, const char* n, const char* b, const char* m) {
    out << "    " << a << n << b << m << ";\n";
  }
};

std::string Table(const std::string& text) {
  // What reading the file gives, as BuiltIn gave it when it read the text at start-up.
  std::vector<std::string> warnings;
  InterfaceLayout layout;
  try {
    const platform::JsonDocument document =
        platform::JsonDocument::Parse(text, std::string(app::kInterfaceLayoutFile));
    layout = InterfaceLayout::FromJson(document.root(), warnings);
  } catch (const platform::JsonError& e) {
    warnings.push_back(std::string(e.message()));
  }
  std::ostringstream out;
  out << "// Made by the build from assets/interface.json (app/scenes/LayoutTableTool.cpp).\n"
         "#include \"app/scenes/DefaultInterfaceLayout.h\"\n"
         "#include \"app/scenes/InterfaceLayout.h\"\n\n"
         "namespace app {\n\n"
         "std::string_view DefaultInterfaceLayoutText() {\n"
         "  static constexpr char kText[] =\n";
  constexpr size_t kLine = 96;
  for (size_t i = 0; i < text.size(); i += kLine)
    out << "      " << Quoted(std::string_view(text).substr(i, kLine)) << "\n";
  if (text.empty()) out << "      \"\"\n";
  out << "      ;\n"
         "  return {kText, sizeof kText - 1};\n"
         "}\n\n"
         "namespace {\n\n"
         "using V = platform::Vec2;\n"
         "using C = platform::Color;\n\n"
         "struct Row {\n";
  ForEachField(RowType{out});
  out << "};\n\n";
  const auto& entries = layout.entries();
  out << "constexpr Row kRows[] = {\n";
  for (const InterfaceLayout::Entry& e : entries) {
    out << "  {\n";
    ForEachField(RowValues{out, e});
    out << "  },\n";
  }
  if (entries.empty()) out << "  {},\n";
  out << "};\n";
  out << "constexpr size_t kRowCount = " << entries.size() << ";\n\n";
  out << "}  // namespace\n\n"
         "InterfaceLayout InterfaceLayout::BuiltIn(std::vector<std::string>& warnings) {\n"
         "  InterfaceLayout layout;\n"
         "  layout.entries_.resize(kRowCount);\n"
         "  for (size_t i = 0; i < kRowCount; ++i) {\n"
         "    const Row& r = kRows[i];\n"
         "    Entry& e = layout.entries_[i];\n";
  ForEachField(RowCopy{out});
  out << "  }\n";
  for (const std::string& w : warnings) out << "  warnings.push_back(" << Quoted(w) << ");\n";
  if (warnings.empty()) out << "  (void)warnings;\n";
  out << "  return layout;\n"
         "}\n\n"
         "}  // namespace app\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: dragrace-layout-table INPUT.json OUTPUT.cpp\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "dragrace-layout-table: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Written beside and renamed, so a failed run leaves no half table for the next build.
  const std::filesystem::path output = argv[2];
  const std::filesystem::path partial = output.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << Table(text.str());
    if (!out.flush()) {
      std::cerr << "dragrace-layout-table: cannot write " << partial << "\n";
      return 1;
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, output, error);
  if (error) {
    std::cerr << "dragrace-layout-table: cannot write " << output << ": " << error.message()
              << "\n";
    return 1;
  }
  return 0;
}
