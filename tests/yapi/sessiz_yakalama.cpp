// Every failure reaches the user unless the code says why it stays silent:
// a `catch (...)` in a screen file (every folder of src/ but the layers below
// the screens) whose block does not pass the failure on needs a comment on the
// line of the `catch` or the next one.
//
//   sessiz_yakalama <root of the tree>
//
// A block passes the failure on when its code (comments and literals left
// out) names paketler::hataMetni or another error text (`...HataMetni`),
// bildir, mesajVer, std::current_exception or throw, or writes to a name that
// holds an error or a message (`hata_ = `, `mesaj_ = `, `hata_->setText(`).
// Prints one line per block that fails, then the counts, and ends with 1
// when a block failed.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Maske {
  std::string kod;            // the text with comments and literals as spaces, newlines kept
  std::vector<bool> yorumlu;  // per line (from 0): the line holds a comment
};

// Blanks comments, string and character literals (raw strings too), keeping
// every newline where it was, and notes the lines that hold a comment.
Maske maskele(const std::string &t) {
  Maske m;
  m.kod = t;
  int satir = 0;
  auto yorumla = [&] {
    if (m.yorumlu.size() <= static_cast<size_t>(satir)) m.yorumlu.resize(satir + 1, false);
    m.yorumlu[satir] = true;
  };
  auto bosalt = [&](size_t i) {
    if (t[i] == '\n')
      ++satir;
    else
      m.kod[i] = ' ';
  };
  size_t i = 0;
  const size_t n = t.size();
  while (i < n) {
    const char c = t[i];
    if (c == '\n') {
      ++satir;
      ++i;
    } else if (c == '/' && i + 1 < n && t[i + 1] == '/') {
      yorumla();
      while (i < n && t[i] != '\n') bosalt(i++);
    } else if (c == '/' && i + 1 < n && t[i + 1] == '*') {
      yorumla();
      bosalt(i++);
      bosalt(i++);
      while (i < n && !(t[i] == '*' && i + 1 < n && t[i + 1] == '/')) {
        if (t[i] == '\n') {
          ++satir;
          ++i;
          yorumla();
        } else {
          bosalt(i++);
        }
      }
      if (i < n) bosalt(i++);
      if (i < n) bosalt(i++);
    } else if (c == 'R' && i + 1 < n && t[i + 1] == '"' &&
               (i == 0 || !(std::isalnum(static_cast<unsigned char>(t[i - 1])) || t[i - 1] == '_'))) {
      const size_t ac = t.find('(', i + 2);
      if (ac == std::string::npos) break;
      const std::string son = ")" + t.substr(i + 2, ac - i - 2) + "\"";
      const size_t bit = t.find(son, ac);
      const size_t sonu = bit == std::string::npos ? n : bit + son.size();
      i += 2;
      while (i < sonu) bosalt(i++);
    } else if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(t[i - 1]))))) {
      // A quote after a hex digit is a digit separator (1'000), not a literal.
      bosalt(i++);
      while (i < n && t[i] != c && t[i] != '\n') {
        if (t[i] == '\\' && i + 1 < n) bosalt(i++);
        bosalt(i++);
      }
      if (i < n && t[i] == c) bosalt(i++);
    } else {
      ++i;
    }
  }
  m.yorumlu.resize(satir + 2, false);
  return m;
}

int satirNo(const std::string &t, size_t konum) {
  return static_cast<int>(std::count(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(konum), '\n'));
}

struct Sayim {
  int yakalama = 0;    // catch (...) blocks
  int sessiz = 0;      // of them, blocks that do not pass the failure on
  int gerekcesiz = 0;  // of those, blocks without a comment
};

bool kelimeHarfi(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

size_t boslukAtla(const std::string &k, size_t i) {
  while (i < k.size() && std::isspace(static_cast<unsigned char>(k[i]))) ++i;
  return i;
}

// The position just after `catch (...) {` when one starts at `i`, else npos.
size_t yakalamaSonu(const std::string &k, size_t i) {
  static const std::string anahtar = "catch";
  if (k.compare(i, anahtar.size(), anahtar) != 0 || (i > 0 && kelimeHarfi(k[i - 1])))
    return std::string::npos;
  size_t j = i + anahtar.size();
  if (j < k.size() && kelimeHarfi(k[j])) return std::string::npos;
  for (const char *parca : {"(", "...", ")", "{"}) {
    j = boslukAtla(k, j);
    const size_t u = std::char_traits<char>::length(parca);
    if (k.compare(j, u, parca) != 0) return std::string::npos;
    j += u;
  }
  return j;
}

bool sonuIle(const std::string &s, const std::string &son) {
  return s.size() >= son.size() && s.compare(s.size() - son.size(), son.size(), son) == 0;
}

// The block passes the failure on: it names an error text (`...hataMetni`),
// bildir, mesajVer, current_exception or throw, or assigns to (or calls
// through) a name that holds an error or a message. A plain scan by words:
// std::regex over the whole tree took 5 s of CPU under the sanitizers and
// most of a minute on a loaded machine.
bool bildirir(const std::string &govde) {
  size_t i = 0;
  while (i < govde.size()) {
    if (!kelimeHarfi(govde[i])) {
      ++i;
      continue;
    }
    const size_t bas = i;
    while (i < govde.size() && kelimeHarfi(govde[i])) ++i;
    const std::string kelime = govde.substr(bas, i - bas);
    if (sonuIle(kelime, "hataMetni") || sonuIle(kelime, "HataMetni") || kelime == "bildir" ||
        kelime == "mesajVer" || kelime == "current_exception" || kelime == "throw")
      return true;
    bool hataAdi = false;
    for (const char *parca : {"hata", "Hata", "mesaj", "Mesaj"})
      hataAdi = hataAdi || kelime.find(parca) != std::string::npos;
    if (!hataAdi) continue;
    const size_t j = boslukAtla(govde, i);
    if (j + 1 < govde.size() && govde[j] == '=' && govde[j + 1] != '=') return true;
    if (govde.compare(j, 2, "->") == 0) return true;
  }
  return false;
}

void denetle(const fs::path &dosya, const std::string &ad, Sayim &say) {
  std::ifstream g(dosya, std::ios::binary);
  const std::string t((std::istreambuf_iterator<char>(g)), std::istreambuf_iterator<char>());
  const Maske m = maskele(t);
  for (size_t bas = m.kod.find("catch"); bas != std::string::npos; bas = m.kod.find("catch", bas + 1)) {
    const size_t son = yakalamaSonu(m.kod, bas);
    if (son == std::string::npos) continue;
    ++say.yakalama;
    size_t i = son;
    int derinlik = 1;
    const size_t govdeBasi = i;
    while (i < m.kod.size() && derinlik > 0) {
      if (m.kod[i] == '{')
        ++derinlik;
      else if (m.kod[i] == '}')
        --derinlik;
      ++i;
    }
    if (bildirir(m.kod.substr(govdeBasi, i - govdeBasi))) continue;
    ++say.sessiz;
    const int satir = satirNo(t, son - 1);
    const int catchSatiri = satirNo(t, bas);
    if (m.yorumlu[catchSatiri] || m.yorumlu[satir] || m.yorumlu[satir + 1]) continue;
    std::printf("%s:%d: catch (...) stays silent without a comment saying why\n", ad.c_str(),
                catchSatiri + 1);
    ++say.gerekcesiz;
  }
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "kullanım: sessiz_yakalama <kök>\n");
    return 2;
  }
  const fs::path kok(argv[1]);
  std::vector<fs::path> dosyalar;
  // Every folder of src/ but the layers below the screens: a home moved out
  // of src/ortak or src/sayfalar stays under the check.
  const std::set<std::string> altKatmanlar = {"platform", "zemvar", "veri", "kurallar", "servis", "tema"};
  if (!fs::is_directory(kok / "src")) return 2;
  for (const auto &alan : fs::directory_iterator(kok / "src")) {
    if (!alan.is_directory() || altKatmanlar.count(alan.path().filename().string())) continue;
    for (const auto &g : fs::recursive_directory_iterator(alan.path())) {
      const auto uzanti = g.path().extension();
      if (g.is_regular_file() && (uzanti == ".cpp" || uzanti == ".h")) dosyalar.push_back(g.path());
    }
  }
  std::sort(dosyalar.begin(), dosyalar.end());
  Sayim say;
  for (const auto &d : dosyalar) denetle(d, fs::relative(d, kok).generic_string(), say);
  std::printf("%d catch (...) in screen files, %d silent, %d of them without a reason\n", say.yakalama,
              say.sessiz, say.gerekcesiz);
  return say.gerekcesiz ? 1 : 0;
}
