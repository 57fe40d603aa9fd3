// A sample screen for the check of silent catches: only the block at line 9
// keeps a failure from the user without saying why.
#include "ornek.h"

QCoro::Task<> Ornek::oku() {
  Json c;
  try {
    c = co_await Agac::rpc(QStringLiteral("a"), {});
  } catch (...) {
    co_return;
  }
  try {
    c = co_await Agac::rpc(QStringLiteral("b"), {});
  } catch (...) {
    co_return;  // the last answer stays; the next tick reads again
  }
  try {
    c = co_await Agac::rpc(QStringLiteral("c"), {});
  } catch (...) {
    hata_ = paketler::hataMetni(std::current_exception());
  }
  try {
    const char *s = "} catch (...) { }";
    c = co_await Agac::rpc(QStringLiteral("d"), {});
  }
  // The reason may be a block comment on the next line.
  catch (...) {
    /* multi-line
       reason */
    c = nullptr;
  }
}
