// The state of the order entry form: inputs, what the form edits, the values
// derived from it, the line operations and the save. The widgets of the form
// (siparis_girisi.h) read and change it and redraw after every change.
//
// `detail::SiparisGirisiDurumu`, the whole state of one form with its derived
// values, line operations and the save (`kaydet`). It owns no widget and takes
// an injected clock, so its rules and save roads are tested without a screen. A
// package reservation whose "siparis_rezerve" failed keeps the entered order;
// the next save only reserves it.
#pragma once
#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "siparis/siparis_girisi_kurallar.h"
#include "siparis/siparis_girisi_sadakat.h"

// The register's settings, when the form runs inside the restaurant register.
struct KasaAyari {
  std::function<std::optional<qint64>()> seciliMasa;   // read on every redraw
  std::function<void(std::optional<qint64>)> masaSec;  // the register stores the table
  std::function<void(const QList<siparis_girisi::FormKalemi> &)> sepet;
  std::function<void()> rezerve;
};

// What the caller of the form gives; fixed for the life of one form.
struct SiparisGirisiGirdisi {
  QString kod;                                // sent as "f"
  QString ad;                                 // the business display name
  QList<Json> masalar;                        // {"id","ad","alan","toplam"}
  QList<siparis_girisi::GirisUrunu> urunler;  // catalogue order
  // After a successful save: the saved order, its offline copy, an empty map
  // (edit), or nothing (table reservation).
  std::function<void(const std::optional<Json> &)> kaydedildi;
  std::optional<qint64> ilkMasa;
  struct Duzenlenecek {
    qint64 id = 0;
    QList<siparis_girisi::FormKalemi> kalemler;  // made by duzenlenecekKalemler
  };
  std::optional<Duzenlenecek> duzenlenecek;  // edit mode: only the lines change
  bool tamPencere = false;
  std::optional<KasaAyari> kasa;
  struct IlkSecim {
    QList<siparis_girisi::FormKalemi> kalemler;
    std::optional<qint64> masa;
    bool rezerve = false;
    std::optional<QString> tur;
  };
  std::optional<IlkSecim> ilkSecim;
  struct OnDoldurma {
    std::optional<Json> musteri;
    QString telefon;
  };
  std::optional<OnDoldurma> onDoldurma;
};

namespace siparis_girisi::detail {

class SiparisGirisiDurumu : public QObject {
  Q_OBJECT
 public:
  explicit SiparisGirisiDurumu(SiparisGirisiGirdisi girdi, QObject *ust = nullptr);

  const SiparisGirisiGirdisi &girdi() const { return girdi_; }
  // The clock (tests inject one).
  std::function<QDateTime()> saat = [] { return QDateTime::currentDateTime(); };
  // Called after every change of the state.
  std::function<void()> ciz;

  // ---- what the form edits
  std::optional<QString> turSecim;
  std::optional<qint64> masaIc;
  bool rezerve = false;
  int sureDk = 90;
  int kisi = 2;
  QString ad, telefon, adres, notu, ucret, arama;
  std::optional<Json> musteri;
  bool kayitDegisti = false;
  SadakatSecimi sadakat;
  double sadakatIndirimi = 0;
  QString odeme = QStringLiteral("Nakit");
  QStringList odemeler = {QStringLiteral("Nakit"), QStringLiteral("Kapıda kart")};
  QList<FormKalemi> kalemler;
  int anahtarSayaci = 0;
  std::optional<int> seciliAnahtar;
  bool mesgul = false;
  QString hata;
  std::optional<QString> profil;
  std::optional<QString> seciliGrup;
  bool grupPaneli = false;
  double ekUcret = 0;
  // The register layout's two panels: the record opener's buttons and,
  // under them, the table list.
  bool kayitPaneli = false;
  bool masaListesi = false;
  // The register's stored cart has been read (always true outside the
  // register layout), and the cart text last reported.
  bool sepetGeldi = false;
  QString sonSepet;

  // ---- derived values
  bool duzen() const { return girdi_.duzenlenecek.has_value(); }
  bool kasaDuzeni() const { return girdi_.kasa.has_value(); }
  QString tur() const;
  bool gelal() const;
  bool adresAcik() const;
  bool adresli() const;
  std::optional<qint64> masa() const;
  bool masaRezerve() const;
  bool sadakatAcik() const;
  bool kaydedilebilir() const;
  QString dugmeYazi() const;
  QString notYeri() const;
  QDateTime rzZaman();
  void rzZamanAyarla(const QDateTime &z) { rzZaman_ = z; }

  // ---- lines and prices
  const GirisUrunu *urun(qint64 id) const;
  Json satirlar() const;
  double urunToplami() const;
  std::optional<double> teslimUcreti() const;
  double toplam() const;
  void urunEkle(const GirisUrunu &u);
  void degistir(int anahtar, std::optional<int> adet, std::optional<QStringList> ekstra,
                std::optional<Json> secim);
  void cikar(int anahtar);
  void secimDegistir(int anahtar);

  // ---- the register's cart
  // The cart as one text: every line's stored map in order, then the extra
  // charge. Equal texts mean nothing changed for the store.
  QString sepetMetni() const;
  // Takes the stored cart once it has been read: lines already in the form
  // win over it, an empty stored cart changes nothing.
  void sepetiAl(const QList<FormKalemi> &saklanan, double saklananEkUcret);
  // The cart to report: true (and the text remembered) when the register's
  // cart has been read and the cart changed since the last report.
  bool sepetBildirilecek();

  // ---- customer
  void musteriSec(const Json &kayit);
  void temizle();
  // Names of what differs from the chosen record ("telefon", "adres").
  QStringList degisenler() const;
  QString masaAdi(std::optional<qint64> id) const;

  // ---- saving
  // `karar`: "kaydet" or "kaydetme" (the record question's answer).
  QCoro::Task<> kaydet(std::optional<QString> karar = std::nullopt,
                       std::optional<qint64> masaId = std::nullopt, bool masasiz = false);
  // The request of a new order for the table of the save and the decision.
  Json siparisIstegi(std::optional<qint64> masaKayit, bool gelalKayit,
                     const std::optional<QString> &karar) const;
  // An order entered for a package reservation whose reservation failed: the
  // next save only reserves it again.
  const std::optional<Json> &rezervesizSiparis() const { return rezervesiz_; }
  // The lines of an offline copy: "urunId", "ad", "adet" and the unit price
  // "fiyat" (0 when none).
  Json cevrimdisiKalemler() const;
  // What the caller of a save receives for an order that waits in the offline
  // queue as `kayit`: "masa" only when a table name is given.
  static Json cevrimdisiKopya(const Json &kayit, const std::optional<QString> &masa, const Json &musteri,
                              const QString &odeme, double toplam, Json kalemler);

 Q_SIGNALS:
  void kaydetBitti();

 private:
  Json musteriIstegi() const;
  Json masaRezerveIstegi(std::optional<qint64> masaKayit, const QString &zaman) const;
  void degisti() {
    if (ciz) ciz();
  }
  SiparisGirisiGirdisi girdi_;
  std::optional<QDateTime> rzZaman_;
  std::optional<Json> rezervesiz_;
};

}  // namespace siparis_girisi::detail
