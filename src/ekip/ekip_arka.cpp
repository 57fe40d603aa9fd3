#include "ekip/ekip_arka.h"

#include "zemvar/agac.h"
#include "zemvar/agac_dinle.h"

namespace ekip_arka {

namespace {

QString calisanYordami(CalisanIslemi islem) {
  switch (islem) {
    case CalisanIslemi::turAyarla: return QStringLiteral("calisan_turu_ayarla");
    case CalisanIslemi::kaydet: return QStringLiteral("calisan_kaydet");
    case CalisanIslemi::ayrilma: return QStringLiteral("calisan_ayrilma");
    case CalisanIslemi::noIleEkle: return QStringLiteral("calisan_no_ile_ekle");
    case CalisanIslemi::mesai: return QStringLiteral("calisan_mesai");
    case CalisanIslemi::kasaPin: return QStringLiteral("calisan_kasa_pin");
    case CalisanIslemi::sifreSifirla: return QStringLiteral("calisan_vardiya_sifre_sifirla");
  }
  return {};
}

QString gorevYordami(GorevIslemi islem) {
  switch (islem) {
    case GorevIslemi::sablonKaydet: return QStringLiteral("gorev_sablonu_kaydet");
    case GorevIslemi::sablonSil: return QStringLiteral("gorev_sablonu_sil");
  }
  return {};
}

// A read of the form's prefill: a failure counts as nothing stored.
QCoro::Task<Json> sessizOku(QString yol) {
  try {
    co_return co_await Agac::oku(std::move(yol));
  } catch (...) {
    // The prefill is a convenience: without it the form starts empty.
    co_return Json();
  }
}

QCoro::Task<std::optional<QString>> metinOku(QString yol) {
  const Json d = co_await sessizOku(std::move(yol));
  if (!d.is_string()) co_return std::nullopt;
  co_return json::metin(d);
}

}  // namespace

QCoro::Task<Json> calisanlarim(QString kod) {
  const Json arg = json::nesne("f", json::ss(kod));
  QString ad = QStringLiteral("calisanlarim");
  co_return co_await Agac::rpc(std::move(ad), arg);
}

QCoro::Task<Json> calisanAyrinti(QString kod, qint64 calisan) {
  const Json arg = json::nesne("f", json::ss(kod), "calisan", calisan);
  QString ad = QStringLiteral("calisan_ayrinti");
  co_return co_await Agac::rpc(std::move(ad), arg);
}

QCoro::Task<Json> programCakismalari(QString kod, QString telefon, Json program) {
  const Json arg = json::nesne("f", json::ss(kod), "telefon", json::ss(telefon), "prg", program);
  QString ad = QStringLiteral("calisan_program_cakismalari");
  co_return co_await Agac::rpc(std::move(ad), arg);
}

QCoro::Task<Json> calisanRaporu(QString kod, QString ay) {
  const Json arg = json::nesne("f", json::ss(kod), "ay", json::ss(ay));
  QString ad = QStringLiteral("calisan_raporu");
  co_return co_await Agac::rpc(std::move(ad), arg);
}

QCoro::Task<Json> calisanIslemi(CalisanIslemi islem, Json argumanlar) {
  QString ad = calisanYordami(islem);
  co_return co_await Agac::rpc(std::move(ad), std::move(argumanlar));
}

QCoro::Task<Json> gorevListesi(QString kod, Json gun) {
  const Json arg = json::nesne("f", json::ss(kod), "gun", gun);
  QString ad = QStringLiteral("gorev_listesi");
  co_return co_await Agac::rpc(std::move(ad), arg);
}

QCoro::Task<Json> gorevIslemi(GorevIslemi islem, Json argumanlar) {
  QString ad = gorevYordami(islem);
  co_return co_await Agac::rpc(std::move(ad), std::move(argumanlar));
}

QCoro::Task<Json> gorevFotografi(QString kod, qint64 isaret) {
  const Json arg = json::nesne("f", json::ss(kod), "id", isaret);
  QString ad = QStringLiteral("gorev_fotografi");
  co_return co_await Agac::rpc(std::move(ad), arg);
}

std::unique_ptr<AgacAkisi> ilanlariDinle(QString kod) {
  return Agac::dinle(QStringLiteral("ilanlar"), Json{{"alan", "firmaKodu"}, {"esit", json::ss(kod)}});
}

QCoro::Task<> ilanEkle(Json kayit) {
  Json adim = Json::object();
  adim[json::ss(QStringLiteral("ilanlar/") + Agac::yeniAnahtar())] = std::move(kayit);
  co_await Agac::yaz(std::move(adim));
}

QCoro::Task<> ilanAktifYaz(QString ilan, bool aktif) {
  Json adim = Json::object();
  adim[json::ss(QStringLiteral("ilanlar/") + ilan + QStringLiteral("/aktif"))] = aktif;
  co_await Agac::yaz(std::move(adim));
}

QCoro::Task<Json> basvurular(QString ilan) {
  QString yol = QStringLiteral("ilanlar/") + ilan + QStringLiteral("/basvurular");
  co_return co_await Agac::oku(std::move(yol));
}

QCoro::Task<std::optional<Konum>> isletmeKonumu(QString kod) {
  QString yol = QStringLiteral("firmalar/") + kod + QStringLiteral("/merkez");
  const Json merkez = co_await sessizOku(std::move(yol));
  if (!merkez.is_object() || !json::uye(merkez, "lat").is_number() || !json::uye(merkez, "lng").is_number())
    co_return std::nullopt;
  const auto lat = json::gercekMi(json::uye(merkez, "lat"));
  const auto lng = json::gercekMi(json::uye(merkez, "lng"));
  if (!lat || !lng) co_return std::nullopt;
  co_return Konum{*lat, *lng};
}

QCoro::Task<std::optional<QString>> isletmeAdresi(QString kod) {
  QString yol = QStringLiteral("firmalar/") + kod + QStringLiteral("/adres");
  co_return co_await metinOku(std::move(yol));
}

QCoro::Task<std::optional<QString>> yetkiliTelefonu(QString kod) {
  QString yol = QStringLiteral("araciKurumlar/") + kod + QStringLiteral("/yetkiliTelefon");
  co_return co_await metinOku(std::move(yol));
}

QCoro::Task<std::optional<QString>> patronTelefonu(QString kod) {
  QString yol = QStringLiteral("firmalar/") + kod + QStringLiteral("/patronTelefon");
  co_return co_await metinOku(std::move(yol));
}

}  // namespace ekip_arka
