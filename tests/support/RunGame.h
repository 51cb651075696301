#pragma once
// Runs the game binary headless with a script and a fresh data folder, as a player or a test
// harness outside the program would.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace apptest {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

// A folder below the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "dragrace-test-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    path_ = mkdtemp(buf.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Runs `dragrace args...` in a shell with stdin from the text; captures both outputs.
inline RunResult RunShell(const std::string& commandLine, const std::string& stdinText,
                          const fs::path& scratch) {
  fs::path in = scratch / "stdin.txt", out = scratch / "stdout.txt", err = scratch / "stderr.txt";
  std::ofstream(in, std::ios::binary) << stdinText;
  std::string cmd = "( " + commandLine + " ) < " + Quote(in.string()) + " > " +
                    Quote(out.string()) + " 2> " + Quote(err.string());
  int raw = std::system(cmd.c_str());
  RunResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  return r;
}

inline RunResult RunGame(const std::vector<std::string>& args, const std::string& stdinText = "") {
  TempDir scratch;
  std::string cmd = Quote(DRAGRACE_BINARY);
  for (const auto& a : args) cmd += " " + Quote(a);
  return RunShell(cmd, stdinText, scratch.path());
}

// The usual headless run: the script on standard input, a fresh data folder.
inline RunResult RunScript(const std::string& script, std::vector<std::string> extra = {},
                           const fs::path* dataDir = nullptr) {
  TempDir data;
  std::vector<std::string> args{"--headless", "--script", "-", "--data-dir",
                                (dataDir ? *dataDir : data.path()).string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunGame(args, script);
}

// The value a script's last `print PATH` wrote to standard output ("" if none did).
inline std::string Printed(const std::string& out, const std::string& path) {
  const std::string key = path + " = ";
  const size_t at = out.rfind(key);
  if (at == std::string::npos) return "";
  const size_t end = out.find('\n', at);
  return out.substr(at + key.size(), end - at - key.size());
}

}  // namespace apptest
