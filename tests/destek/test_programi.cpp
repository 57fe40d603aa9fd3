/*
 * Keeps a table of named test runners that static initialisers fill through ekle before main()
 * begins; calistir then picks one by exact name and returns that runner's own exit code.
 */
#include "test_programi.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace test_programi {
namespace {

struct Kayit {
  const char *ad;
  Kosucu kosucu;
};

// Built on first use, so a registration made during static initialisation never meets an
// unconstructed vector.
std::vector<Kayit> &kayitlar() {
  static std::vector<Kayit> k;
  return k;
}

}  // namespace

int ekle(const char *ad, Kosucu kosucu) {
  kayitlar().push_back({ad, kosucu});
  return 0;
}

int calistir(int argc, char **argv) {
  if (argc >= 2) {
    for (const Kayit &k : kayitlar()) {
      if (std::strcmp(k.ad, argv[1]) != 0) continue;
      // The test sees its own arguments only: argv[0], then what follows the name.
      std::vector<char *> argumanlar{argv[0]};
      for (int i = 2; i < argc; ++i) argumanlar.push_back(argv[i]);
      // argv ends in a null that argc leaves out, hence the - 1 below.
      argumanlar.push_back(nullptr);
      return k.kosucu(int(argumanlar.size()) - 1, argumanlar.data());
    }
  }
  std::fprintf(stderr, "Kullanım: %s <test> [QTest seçenekleri]\nBu programdaki testler:\n",
               argc > 0 ? argv[0] : "test");
  for (const Kayit &k : kayitlar()) std::fprintf(stderr, "  %s\n", k.ad);
  return 2;
}

}  // namespace test_programi
