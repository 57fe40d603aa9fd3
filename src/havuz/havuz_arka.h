// The pool and dispatch home: the courier pool, its package forms, the
// distribution page and the reserved packages. This is the home's backend
// file, the one of its files that names the procedures it calls and the
// fields of their answers: a call takes plain values and builds its
// arguments here, a reader turns an answer into records with the tolerant
// readers of platform/json (a missing or odd field is an empty value). A
// failed call throws; the widgets word it (paketler::hataMetni).
//
// The home's files:
//   havuz_arka          this file
//   havuz_sayfasi       the pool page "havuz": its state, feeds, polls and
//                       actions; its drawing (havuz_cizim), the assignment
//                       dialog (havuz_atama) and the map views
//                       (havuz_haritalari)
//   havuz_kurallari     the page's pure rules: columns, filters, courier
//                       groups, feature switches, the shortcut strip
//   islem_kilidi        the operation lock every write of the pages takes
//   paket_formu         the package forms: a new package, the broker's
//                       package for a linked firm, editing a package
//   rezerve             the program-wide reminder memory of reserved packages
//   rezerve_sayfasi     the reserved packages page
//   dagitim_sayfasi     the distribution page: packages on the way by courier
// Outside the home the shell (src/sayfalar) opens the pages and the summary
// places the reserved packages page; the main panel (src/ekranlar) keeps the
// reserved packages' reminder (rezerve.h). The home opens the package editor
// of the orders home and places the reservations block and the time picker
// of the tables home, through their backend files. The pool's packages, the
// couriers and their streams are shared records of src/veri.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"
#include "siparis/siparis_arka.h"
#include "veri/havuz.h"

namespace havuz_arka {

// ------------------------------------------------------------ the profile

// The business profile's "gecikme" map (the delay thresholds); null when the
// profile has none.
Json gecikmeAyari(const Json &profil);
// The profile's kind ("restoran", "market", "nakliye", ...), empty for none.
QString profilTuru(const Json &profil);
// The profile's goods mode "esya" when it is a text.
std::optional<QString> esyaModu(const Json &profil);
// The pick-up kinds the profile's "alim" list opens, nothing when it has no
// list.
std::optional<QStringList> alimListesi(const Json &profil);
// A courier screen feature switch: true only when the map holds exactly
// false for `anahtar`.
bool ozellikKapali(const Json &ozellikler, const char *anahtar);

// ------------------------------------------------------------ the pool page

// "platform_reddetme_durumu" {}: whether each platform's orders can be
// rejected from the pool, by platform key; nothing for an answer that is no
// map.
QCoro::Task<std::optional<QHash<QString, bool>>> platformReddetmeDurumu();

// The shared pools the business is a member of, from the answer of
// `ortak_havuz::havuzlarim`: (name, pool) of each membership "uye".
QList<QPair<QString, QString>> uyeOlunanHavuzlar(const Json &havuzlarim);

// The firm's listing terms ("firma" of `paket_ilanlari::kosullar`): the
// disclaimer's text when it is one, the title and the items.
struct IlanKosullari {
  std::optional<QString> onay;
  QString baslik;
  QStringList maddeler;
};
std::optional<IlanKosullari> ilanKosullari(const Json &kosullar);

// One courier's application to a package's listing, as the assignment
// dialog lists it.
struct IlanBasvurusu {
  QString ad;  // "unvan", else "ad"
  QString tel;
  QString satir;  // atama::basvuruSatiri
  std::optional<QString> araci;
  std::optional<QString> araciAdi;
};
// The waiting applications of one open listing, first come first.
struct IlanTalepleri {
  qint64 ilan = 0;
  QList<IlanBasvurusu> liste;
};
// The waiting applications of the business's open listings
// (`paket_ilanlari::oku`), by the pool id of each package of the listing.
// Throws on an answer of the wrong shape (the caller keeps what it had).
QHash<QString, IlanTalepleri> ilanTalepleri(const Json &ilanlar);
// The fee of a listing, when it is a number.
std::optional<double> ilanUcreti(const Json &ilan);

// A courier's request to give a package back.
struct BirakmaTalebi {
  Json id;
  bool teslimAlindi = false;  // the courier had picked the package up
};
// "paket_birakma_talepleri" {"f"}: the open requests by pool id; nothing for
// an answer that is no list.
QCoro::Task<std::optional<QHash<QString, BirakmaTalebi>>> birakmaTalepleri(QString kod);
// "paket_birakma_karar" {"f", "talep", "kabul"}: decides a request; the open
// requests after it.
QCoro::Task<QHash<QString, BirakmaTalebi>> birakmaKarar(QString kod, Json talep, bool kabul);

// "ortak_havuz_paketleri" {"f"}: the packages of the shared pools, each as a
// pool package whose "_yabanci" part holds the firm, its name, the view
// ("tam", "yari", "sinirli"), the supply flag and the courier's name.
QCoro::Task<QList<HavuzPaketi>> yabanciPaketler(QString kod);
// A foreign package's part: a firm's own supply order (its content hidden).
bool tedarikPaketi(const Json &yabanci);
// A foreign package's part: the courier that has it, when one does.
std::optional<QString> yabanciKurye(const Json &yabanci);
// The foreign package as shown at once after an own courier took it.
HavuzPaketi kuryeyleAlinmis(const HavuzPaketi &paket, const QString &kuryeAd);

// "firma_havuz_paketini_ac" {"firma", "havuz_id"}: opens the package to the
// firms' shared pool.
QCoro::Task<> ortakHavuzaAc(QString kod, QString id);
// "platform_siparisi_reddet" {"f", "havuz_id"}.
QCoro::Task<> platformdaReddet(QString kod, QString id);
// "ortak_havuz_paket_havuzlari" {"f", "id", "havuzlar"}: puts the package
// into the shared pools named.
QCoro::Task<> ortakHavuzlaraAt(QString kod, QString id, QStringList havuzlar);
// "paket_ilani_sec" {"f", "ilan", "t", "kosul_onay"}: gives the listing to
// the applicant with the phone `tel`.
QCoro::Task<> ilanBasvurusunuSec(QString kod, qint64 ilan, QString tel);
// "ortak_havuz_paketini_al" {"f", "id", "tel"}: an own courier takes a
// foreign package.
QCoro::Task<> ortakHavuzPaketiniAl(QString kod, QString id, QString tel);

// ------------------------------------------------------------ the forms

// The firms linked to a broker ("araci_bagli_firmalar" {"f"}).
struct BagliFirma {
  QString kod, ad, adres;
};
// The linked firms; throws on a failure or an answer that is no list.
QCoro::Task<QList<BagliFirma>> bagliFirmalar(QString kod);
// The broker's package for a linked firm.
struct AraciPaketi {
  QString firma, yon, adres, telefon, musteriAdi, notu;
  Json tutar = 0;
};
// "araci_paket_ekle" {"f", "firma", "yon", "adres", "telefon", "musteri_adi",
// "notu", "tutar"}.
QCoro::Task<> araciPaketiEkle(QString kod, AraciPaketi paket);

// ---- the product picker's records
struct Urun {
  qint64 id = 0;
  QString ad;
  std::optional<double> fiyat;
  QString kucuk;  // the name lower-cased (Unicode rules), for the search
};
struct UrunGrubu {
  QString kategori;
  QList<Urun> urunler;
};
// "firma_urunleri" read tolerantly: inactive products and empty groups gone.
QList<UrunGrubu> urunGruplari(const Json &cevap);

// The package editor's values of a reserved package.
satis_paket_duzenle::Paket duzenlenecekPaket(const RezervePaketi &paket);

// ------------------------------------------------------------ distribution

// A courier's suggested order of its packages ("onerilenSira" of the
// courier's record): the pool ids in order, the way's length as sent when
// above 0, its minutes rounded when above 0.
struct OnerilenSira {
  QStringList idler;
  QString km;
  std::optional<qint64> dk;
};
OnerilenSira onerilenSira(const Json &onerilenSira);
// The suggested order of the courier record `kurye`.
OnerilenSira kuryeninSirasi(const Json &kurye);

}  // namespace havuz_arka
