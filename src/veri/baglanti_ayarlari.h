// The changes of the connections card and its e-document row: saving,
// testing and removing a platform connection ("baglanti_kaydet", the edge
// function "baglanti", "baglanti_kaldir") and the integrator's settings
// ("e_belge_ayari_kaydet", the edge function "e-belge",
// "e_belge_ayari_kaldir"), and the e-document setting read as a record
// (through `e_belge::ayar` of veri/isletme_kayitlari, which also reads the
// connections: `baglantilar::oku`). Every call passes the backend's failure
// on unchanged; the connection calls give the answer as received.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"

namespace baglanti_ayarlari {

// The answer of a connection's test: "durum" "bagli" or not, and the line's
// "numara", the account's "ad" and the "hata" as written (nothing when not
// sent or null).
struct Deneme {
  bool bagli = false;
  std::optional<QString> numara, ad, hata;
};
Deneme deneme(const Json &cevap);

// {"f", "tur", "degerler"}: the field values of the connection of kind `tur`
// (untouched secret fields as empty texts); the answer is the connections.
QCoro::Task<Json> kaydet(QString kod, Json tur, Json degerler);
// {"f", "tur"}: removes the connection and its stored keys.
QCoro::Task<Json> kaldir(QString kod, Json tur);
// The test of a connection: {"firma", "tur"} with "?dene=1"; nothing when
// the answer is no map.
QCoro::Task<std::optional<Deneme>> dene(QString kod, Json tur);

// A field of a connection form: its key, its label and whether it holds a
// secret ("gizli" true).
struct FormAlani {
  QString ad, etiket;
  bool gizli = false;
};
// An integrator the backend offers: its key, its label, its description and
// the fields of its account (the maps of "alanlar").
struct EBelgeSaglayicisi {
  QString ad, etiket, aciklama;
  QList<FormAlani> alanlar;
};
// The e-document setting of a business: its state ("kurulmadi", "bagli",
// ...), integrator and environment ("ortam", nothing when null), the default
// VAT rate as written, the rates by category in the answer's order (a
// "kategoriKdv" that is no map gives none), the integrators offered and the
// seller's fields (the maps of "saglayicilar" and "saticiAlanlari"), the
// stored values of the fields ("ayar") and the names of the stored secrets
// ("kayitliSirlar" true), the business's title and tax number, the last error
// (nothing when null), the last test (epoch ms, when a number) and the drafts
// waiting to be cut. Texts read as deger::metinHali writes them.
struct EBelgeAyari {
  QString durum, saglayici;
  std::optional<QString> ortam;
  QString varsayilanKdv;
  QList<QPair<QString, QString>> kategoriKdv;
  QList<EBelgeSaglayicisi> saglayicilar;
  QList<FormAlani> saticiAlanlari;
  QMap<QString, QString> degerler;
  QStringList kayitliSirlar;
  QString firmaUnvan, firmaVkn;
  std::optional<QString> sonHata;
  std::optional<qint64> sonDeneme;
  std::optional<qint64> bekleyen;
};
EBelgeAyari eBelgeAyari(const Json &cevap);
// The e-document setting of `kod`; nothing when the answer is no map.
QCoro::Task<std::optional<EBelgeAyari>> eBelgeAyariOku(QString kod);

// {"f", "saglayici", "ortam", "degerler", "varsayilan_kdv", "kategori_kdv"}:
// the integrator's settings; the e-document setting it answers, nothing when
// the answer is no map.
QCoro::Task<std::optional<EBelgeAyari>> eBelgeKaydet(QString kod, QString saglayici, QString ortam,
                                                     Json degerler, Json varsayilanKdv, Json kategoriKdv);
// {"f"}: removes the integrator and its stored keys; the setting it answers,
// nothing when the answer is no map.
QCoro::Task<std::optional<EBelgeAyari>> eBelgeKaldir(QString kod);
// The test of the integrator: {"firma"} with "?dene=1"; nothing when the
// answer is no map.
QCoro::Task<std::optional<Deneme>> eBelgeDene(QString kod);

}  // namespace baglanti_ayarlari
