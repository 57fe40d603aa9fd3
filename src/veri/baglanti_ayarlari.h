// The connections card and its e-document row as records: the business's
// connections (read through `baglantilar::oku` of veri/isletme_kayitlari),
// saving, testing and removing one ("baglanti_kaydet", the edge function
// "baglanti", "baglanti_kaldir"), the e-document setting (`e_belge::ayar`)
// and the integrator's settings ("e_belge_ayari_kaydet", the edge function
// "e-belge", "e_belge_ayari_kaldir"). Every call passes the backend's
// failure on unchanged.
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

// A field of a connection form: its key, its label and whether it holds a
// secret ("gizli" true).
struct FormAlani {
  QString ad, etiket;
  bool gizli = false;
};

// An address the outside system is given, with its label.
struct Adres {
  QString etiket, adres;
};
// A connection of the business: its kind, name, description and state; the
// fields of its form (nothing when "alanlar" is no list: the connection has
// no form), their stored values ("ayar") and the names of the stored secrets
// ("kayitliSirlar" true); the addresses (the maps of "adresler") and the
// verification token; the last error; the last message (epoch ms, when a
// number); and a platform's activity: whether "sonCekme" and "sonSiparis"
// are sent at all, the instants they give (when numbers), the fetch error
// ("cekmeHatasi", "" when null) and the number of waiting status reports as
// written (when a number other than 0). Texts read as deger::metinHali
// writes them.
struct Baglanti {
  QString tur, ad, aciklama, durum;
  std::optional<QList<FormAlani>> alanlar;
  QMap<QString, QString> degerler;
  QStringList kayitliSirlar;
  QList<Adres> adresler;
  std::optional<QString> dogrulamaJetonu, sonHata;
  std::optional<qint64> sonMesaj;
  bool sonCekmeVar = false, sonSiparisVar = false;
  std::optional<qint64> sonCekme, sonSiparis;
  QString cekmeHatasi;
  std::optional<QString> bekleyenBildirim;
};
Baglanti baglanti(const Json &kayit);
// The connections of a list answer (its maps; null gives none); nothing when
// the answer is neither a list nor null.
std::optional<QList<Baglanti>> baglantiListesi(const Json &cevap);
// The connections of `kod` (`baglantilar::oku`; null gives none). An answer
// that is neither a list nor null, or a list with an item that is no map,
// fails with "Bağlantılar okunamadı; biraz sonra tekrar deneyin.".
QCoro::Task<QList<Baglanti>> baglantilariOku(QString kod);

// {"f", "tur", "degerler"}: the field values of the connection of kind `tur`
// (untouched secret fields as empty texts); the connections it answers
// (baglantiListesi).
QCoro::Task<std::optional<QList<Baglanti>>> kaydet(QString kod, QString tur, Json degerler);
// {"f", "tur"}: removes the connection and its stored keys; the connections
// it answers (baglantiListesi).
QCoro::Task<std::optional<QList<Baglanti>>> kaldir(QString kod, QString tur);
// The test of a connection: {"firma", "tur"} with "?dene=1"; nothing when
// the answer is no map.
QCoro::Task<std::optional<Deneme>> dene(QString kod, QString tur);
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
