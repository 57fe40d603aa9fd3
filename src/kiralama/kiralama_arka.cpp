#include "kiralama/kiralama_arka.h"

#include "veri/arac_talepleri.h"
#include "veri/araclar.h"
#include "zemvar/agac.h"

namespace kiralama_arka {

namespace {

Json kiralamaKodu(const QString &f) { return json::nesne("f", json::ss(f)); }

}  // namespace

qint64 kimlik(const Json &kayit) { return json::tamSayi(json::uye(kayit, "id"), 0, json::Metinden::Evet); }

// ---------------------------------------------------------------- vehicles

QCoro::Task<Json> araclarim(QString f) { return araclar::araclarim(std::move(f)); }

QCoro::Task<Json> aracKaydet(QString f, qint64 id, Json v) {
  return Agac::rpc(
      QStringLiteral("arac_kaydet"),
      json::nesne("f", json::ss(f), "id", id == 0 ? Json(nullptr) : Json(id), "v", std::move(v)));
}

QCoro::Task<Json> aracSil(qint64 id) { return Agac::rpc(QStringLiteral("arac_sil"), json::nesne("id", id)); }

QCoro::Task<Json> aracKayitlari(Json arac, int gun) { return araclar::kayitlari(std::move(arac), gun); }

QCoro::Task<Json> aracKaydiEkle(Json arac, Json v) {
  return araclar::aracKaydiEkle(json::nesne("arac", std::move(arac), "v", std::move(v)));
}

QCoro::Task<Json> aracKaydiSil(qint64 id) {
  return Agac::rpc(QStringLiteral("arac_kaydi_sil"), json::nesne("id", id));
}

QCoro::Task<Json> aracRaporu(QString f, QString ay) {
  return Agac::rpc(QStringLiteral("arac_raporu"), json::nesne("f", json::ss(f), "ay", json::ss(ay)));
}

QString fisKovasi() { return QStringLiteral("arac-fisleri"); }

QCoro::Task<> fisYukle(QString yol, QByteArray jpeg) {
  return Agac::dosyaYukle(fisKovasi(), std::move(yol), std::move(jpeg), QStringLiteral("image/jpeg"));
}

QCoro::Task<Json> fisOku(Json arac, QByteArray jpeg) {
  Json govde = json::nesne("fisOku", json::nesne("arac", std::move(arac), "medya", "image/jpeg", "veri",
                                                 jpeg.toBase64().toStdString()));
  return Agac::fonksiyon(QStringLiteral("yz-asistan"), std::move(govde));
}

QCoro::Task<Json> kiralikAraclar(QString f, QString bas, QString bit) {
  return Agac::rpc(QStringLiteral("kiralik_araclar"),
                   json::nesne("f", json::ss(f), "bas", json::ss(bas), "bit_", json::ss(bit)));
}

QCoro::Task<Json> aracIste(QString f, Json firma, Json arac, QString bas, QString bit) {
  return arac_talepleri::iste(json::nesne("f", json::ss(f), "h", std::move(firma), "arac", std::move(arac),
                                          "bas", json::ss(bas), "bit_", json::ss(bit)));
}

// ---------------------------------------------------------------- machines

QCoro::Task<Json> makinelerim(QString f) { return araclar::makinelerim(std::move(f)); }

QCoro::Task<Json> makineKatalogu(Json profil) {
  Json a = Json::object();
  a["profil"] = std::move(profil);
  return Agac::rpc(QStringLiteral("makine_katalogu"), std::move(a));
}

QCoro::Task<Json> makineKaydet(QString f, qint64 id, Json v) {
  return Agac::rpc(
      QStringLiteral("makine_kaydet"),
      json::nesne("f", json::ss(f), "id", id == 0 ? Json(nullptr) : Json(id), "v", std::move(v)));
}

QCoro::Task<Json> makineSil(QString f, qint64 id) {
  return Agac::rpc(QStringLiteral("makine_sil"), json::nesne("f", json::ss(f), "id", id));
}

QCoro::Task<Json> makineKaydiEkle(QString f, Json makine, Json v) {
  return araclar::makineKaydiEkle(
      json::nesne("f", json::ss(f), "makine", std::move(makine), "v", std::move(v)));
}

QCoro::Task<Json> makineKayitlari(QString f, qint64 makine, int gun) {
  return Agac::rpc(QStringLiteral("makine_kayitlari"),
                   json::nesne("f", json::ss(f), "makine", makine, "gun", gun));
}

QCoro::Task<Json> makineKaydiSil(QString f, qint64 id) {
  return Agac::rpc(QStringLiteral("makine_kaydi_sil"), json::nesne("f", json::ss(f), "id", id));
}

QCoro::Task<Json> makineRaporu(QString f, QString ay) {
  return Agac::rpc(QStringLiteral("makine_raporu"), json::nesne("f", json::ss(f), "ay", json::ss(ay)));
}

QCoro::Task<Json> makineKiyasi(QString f) {
  return Agac::rpc(QStringLiteral("makine_kiyasi"), kiralamaKodu(f));
}

// ---------------------------------------------------------------- rentals

QCoro::Task<Json> kiralamaTakvimi(QString f, QString bas, int gun) {
  return Agac::rpc(QStringLiteral("kiralama_takvimi"),
                   json::nesne("f", json::ss(f), "bas", json::ss(bas), "gun", gun));
}

QCoro::Task<Json> kiralamalarim(QString f, int gun) {
  return Agac::rpc(QStringLiteral("kiralamalarim"), json::nesne("f", json::ss(f), "gun", gun));
}

QCoro::Task<Json> kiralamaMusterileri(QString f, QString q) {
  return Agac::rpc(QStringLiteral("kiralama_musterileri"), json::nesne("f", json::ss(f), "q", json::ss(q)));
}

QCoro::Task<Json> kiralamaFiyatlarim(QString f) {
  return Agac::rpc(QStringLiteral("kiralama_fiyatlarim"), kiralamaKodu(f));
}

QCoro::Task<Json> kiralamaIptal(QString f, Json id) {
  return Agac::rpc(QStringLiteral("kiralama_iptal"), json::nesne("f", json::ss(f), "id", std::move(id)));
}

QCoro::Task<Json> kiralamaCezaYansit(QString f, Json kayit) {
  return Agac::rpc(QStringLiteral("kiralama_ceza_yansit"),
                   json::nesne("f", json::ss(f), "kayit", std::move(kayit)));
}

QCoro::Task<Json> kiralamaTeklif(QString f, Json arac, QString bas, QString bit, Json haric) {
  return Agac::rpc(QStringLiteral("kiralama_teklif"),
                   json::nesne("f", json::ss(f), "arac", std::move(arac), "bas", json::ss(bas), "bit_",
                               json::ss(bit), "haric", std::move(haric)));
}

QCoro::Task<Json> kiralamaKaydet(QString f, Json id, Json v) {
  return Agac::rpc(QStringLiteral("kiralama_kaydet"),
                   json::nesne("f", json::ss(f), "id", std::move(id), "v", std::move(v)));
}

QCoro::Task<Json> kiralamaMusteriKaydet(QString f, Json id, Json v) {
  return Agac::rpc(QStringLiteral("kiralama_musteri_kaydet"),
                   json::nesne("f", json::ss(f), "id", std::move(id), "v", std::move(v)));
}

QCoro::Task<Json> kiralamaFiyatKaydet(QString f, Json arac, Json v) {
  return Agac::rpc(QStringLiteral("kiralama_fiyat_kaydet"),
                   json::nesne("f", json::ss(f), "arac", std::move(arac), "v", std::move(v)));
}

QCoro::Task<Json> kiralamaGetir(QString f, Json id) {
  return Agac::rpc(QStringLiteral("kiralama_getir"), json::nesne("f", json::ss(f), "id", std::move(id)));
}

QCoro::Task<Json> kiralamaTutanak(QString f, Json id, QString asama, Json v) {
  return Agac::rpc(
      QStringLiteral("kiralama_tutanak"),
      json::nesne("f", json::ss(f), "id", std::move(id), "asama", json::ss(asama), "v", std::move(v)));
}

QCoro::Task<> belgeYukle(QString yol, QByteArray veri, QString icerikTuru) {
  return Agac::dosyaYukle(QStringLiteral("kiralama-belgeleri"), std::move(yol), std::move(veri),
                          std::move(icerikTuru));
}

}  // namespace kiralama_arka
