// Courier sharing between businesses, as the firm screens read and write it:
// the open business's requests, offers and own main couriers
// ("kurye_paylasimlarim"), the couriers two linked businesses have given each
// other ("firma_kurye_kayitlari"), and the answers to a sharing. Each takes
// the argument map as the caller builds it ("f" first) and gives the answer
// as received; failures reach the caller. Also the couriers an owner's other
// businesses can lend the open one ("ortak_kurye_adaylari") and adding them
// ("kuryeleri_ortak_kullan"), as typed records.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"

namespace kurye_paylasimi {

// "kurye_paylasimlarim" {"f"}: the sharings of the business ("gelen",
// "giden") and its main couriers ("kuryelerim").
QCoro::Task<Json> paylasimlarim(Json arguman);

// "firma_kurye_kayitlari" {"f", "h"}: the couriers between the business and
// the linked firm `h`, each with its direction "yon" ("gelen", "giden").
QCoro::Task<Json> firmaKayitlari(Json arguman);

// "kurye_paylasim_bitir" {"f", "id"}: ends, withdraws or cancels the sharing
// `id`.
QCoro::Task<Json> bitir(Json arguman);

// "kurye_paylasim_karar" {"f", "id", "onay", "teller", "sor"}: gives the
// chosen couriers for a request (or asks them first), or refuses it.
QCoro::Task<Json> karar(Json arguman);

// "kurye_teklifi_yanitla" {"f", "id", "kabul"}: accepts or refuses an offer.
QCoro::Task<Json> teklifiYanitla(Json arguman);

// One sharing between the business and another, as its screen shows it.
struct PaylasimKuryesi {
  QString tel;              // as text (a number as its digits)
  QString ad;               // empty when missing or no text
  bool paylasimda = false;  // already in another sharing
};
struct Paylasim {
  Json id;                                          // as received, sent back with an answer
  QString kimlik;                                   // the id as text
  QString durum, firmaAdi, ucret, notu, kararNotu;  // texts; empty when missing
  QString firma;                                    // the other business's code
  qint64 bas = 0;                                   // start (epoch ms), 0 when unreadable
  std::optional<qint64> bit;                        // end (epoch ms); nothing for no end
  std::optional<double> bitSayisi;                  // the end as a number, for the open test
  int sayi = 0;                                     // how many couriers
  QList<PaylasimKuryesi> kuryeler;                  // the couriers given
};
// The sharings of the business and its own main couriers.
struct Paylasimlarim {
  QList<Paylasim> gelen, giden;
  QList<PaylasimKuryesi> kuryelerim;
};
Paylasim paylasim(const Json &kayit);
// An answer that is no map has none.
Paylasimlarim paylasimlarimOf(const Json &cevap);
// `paylasimlarim` {"f"} read so; an answer that is neither a map nor empty
// fails with "Kurye paylaşımları okunamadı."; failures reach the caller.
QCoro::Task<Paylasimlarim> paylasimlarimOku(QString f);

// One courier of another business of the same owner. Texts are as
// received (a number as its digits), empty when missing.
struct OrtakAday {
  QString tel, ad, kuryeNo, kaynak, kaynakAd;
  QString hat;               // the firm line he would fill
  bool secilebilir = false;  // he has a firm line ("hat" is there)
};
// The map items of a candidates answer, in order; anything else is skipped.
QList<OrtakAday> ortakAdaylar(const Json &cevap);
// "ortak_kurye_adaylari" {"f"}; failures reach the caller.
QCoro::Task<QList<OrtakAday>> ortakAdaylariOku(QString f);

// What an add request did: who was added on which line, who was not and why.
struct OrtakEklenen {
  QString ad, hat;
};
struct OrtakEklenemeyen {
  QString ad;  // the phone when the answer names no one
  QString sebep;
};
struct OrtakKullanim {
  QList<OrtakEklenen> eklenen;
  QList<OrtakEklenemeyen> eklenemeyen;
};
// Throws std::runtime_error ("Beklenmeyen cevap.") when "eklenen" or
// "eklenemeyen" is there but is no list; an answer that is no map adds none.
OrtakKullanim ortakKullanim(const Json &cevap);
// "kuryeleri_ortak_kullan" {"f", "teller"}; failures, and an answer that
// cannot be read, reach the caller.
QCoro::Task<OrtakKullanim> ortakKullan(QString f, QStringList teller);

}  // namespace kurye_paylasimi
