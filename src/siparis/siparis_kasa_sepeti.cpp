/*
 * Keeps one cart per kod in the shared preferences as JSON text, written by kasaSepetiYaz() and
 * read back by kasaSepeti(), which gives an empty cart when nothing usable is stored.
 */
#include "siparis/siparis_kasa_sepeti.h"

#include "platform/tercihler.h"

namespace siparis_girisi {

QString sepetAnahtari(const QString &kod) { return QStringLiteral("kasa-sepeti:") + kod; }

QCoro::Task<KasaSepeti> kasaSepeti(QString kod) {
  KasaSepeti s;
  try {
    const QString metin = Tercihler::ortak().metin(sepetAnahtari(kod));
    if (metin.isEmpty()) co_return s;
    const Json j = Json::parse(metin.toStdString());
    const Json &kalemler = json::uye(j, "kalemler");
    if (!j.is_object() || !kalemler.is_array()) co_return s;
    int i = 0;
    for (const auto &e : kalemler) {
      // Returns a fresh cart, not the partly filled s, so one bad entry discards the lines before
      // it too.
      if (!e.is_object()) co_return KasaSepeti{};
      // Entries get -1, -2, -3 and so on, distinct negative numbers.
      s.kalemler << FormKalemi::saklanandan(e, -1 - i);
      ++i;
    }
    s.ekUcret = sayi(json::uye(j, "ekUcret")).value_or(0);
  } catch (...) {
    s = KasaSepeti{};  // the stored cart is dropped as a whole
  }
  co_return s;
}

QCoro::Task<> kasaSepetiYaz(QString kod, QList<FormKalemi> kalemler, double ekUcret) {
  // A surcharge without lines is still stored.
  if (kalemler.isEmpty() && ekUcret == 0) {
    Tercihler::ortak().silArkada(sepetAnahtari(kod));
    co_return;
  }
  Json j = Json::object();
  j["kalemler"] = Json::array();
  for (const auto &k : kalemler) j["kalemler"].push_back(k.saklanan());
  j["ekUcret"] = ekUcret;
  Tercihler::ortak().yazArkada(sepetAnahtari(kod), Json(j.dump()));
  co_return;
}

}  // namespace siparis_girisi
