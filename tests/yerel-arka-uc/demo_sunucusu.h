// The demo scenario on a stand-in of its own, for the tests of the demo as a
// working business: started once, laid again before each test function (so
// that one test's writes never reach the next), and its procedures called
// over HTTP as the program calls them.
#pragma once
#include <QtTest>
#include <memory>

#include "yerel_arka_uc.h"

struct DemoSunucusu {
  std::unique_ptr<YerelArkaUc> sunucu;
  Json demo;

  // Starts the stand-in on the demo; false when it did not start.
  bool kur() {
    demo = YerelArkaUc::demoSenaryosu();
    sunucu = std::make_unique<YerelArkaUc>(demo);
    return sunucu->calisiyor();
  }
  // The demo as it was, before a test function.
  void yeniden() { sunucu->senaryoYukle(demo); }
  // The access token of a demo account's sign-in, empty when it failed.
  QByteArray jeton(const QString &eposta, const QString &parola) {
    return json::metin(sunucu->girisYap(eposta, parola).value("access_token", Json())).toUtf8();
  }
  QByteArray jeton(const char *eposta, const char *parola) {
    return jeton(QString::fromUtf8(eposta), QString::fromUtf8(parola));
  }
  HttpYaniti cagir(const QString &ad, const Json &govde) { return sunucu->rpc(ad, govde); }
  Json rpc(const QString &ad, const Json &govde) { return sunucu->rpcYaniti(ad, govde); }
};
