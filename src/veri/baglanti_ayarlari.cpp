#include "veri/baglanti_ayarlari.h"

#include <QList>
#include <QPair>

#include "zemvar/agac.h"

namespace baglanti_ayarlari {

namespace {

// Built outside the coroutines: GCC 12 mis-compiles a braced list there.
QList<QPair<QString, QString>> deneSorgusu() {
  QList<QPair<QString, QString>> s;
  s.append(qMakePair(QStringLiteral("dene"), QStringLiteral("1")));
  return s;
}

}  // namespace

QCoro::Task<Json> kaydet(QString kod, Json tur, Json degerler) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["tur"] = std::move(tur);
  a["degerler"] = std::move(degerler);
  co_return co_await Agac::rpc(QStringLiteral("baglanti_kaydet"), std::move(a));
}

QCoro::Task<Json> kaldir(QString kod, Json tur) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["tur"] = std::move(tur);
  co_return co_await Agac::rpc(QStringLiteral("baglanti_kaldir"), std::move(a));
}

QCoro::Task<Json> dene(QString kod, Json tur) {
  Json g = Json::object();
  g["firma"] = json::ss(kod);
  g["tur"] = std::move(tur);
  co_return co_await Agac::fonksiyon(QStringLiteral("baglanti"), std::move(g), deneSorgusu());
}

QCoro::Task<Json> eBelgeKaydet(QString kod, QString saglayici, QString ortam, Json degerler,
                               Json varsayilanKdv, Json kategoriKdv) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["saglayici"] = json::ss(saglayici);
  a["ortam"] = json::ss(ortam);
  a["degerler"] = std::move(degerler);
  a["varsayilan_kdv"] = std::move(varsayilanKdv);
  a["kategori_kdv"] = std::move(kategoriKdv);
  co_return co_await Agac::rpc(QStringLiteral("e_belge_ayari_kaydet"), std::move(a));
}

QCoro::Task<Json> eBelgeKaldir(QString kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  co_return co_await Agac::rpc(QStringLiteral("e_belge_ayari_kaldir"), std::move(a));
}

QCoro::Task<Json> eBelgeDene(QString kod) {
  Json g = Json::object();
  g["firma"] = json::ss(kod);
  co_return co_await Agac::fonksiyon(QStringLiteral("e-belge"), std::move(g), deneSorgusu());
}

}  // namespace baglanti_ayarlari
