// The phone goods receipts: a new receipt text typed and previewed, and the
// pending receipt records as cards, each with its lines (item, quantity,
// unit, status), a text that can be read again, the purchase order it
// belongs to, processing into stock and deletion. Every lasting change is a
// backend call whose answer the card shows. "Kaydet", "+ Satır" and "İşle
// (stoğa geçir)" are off until their answer, so that a double press records
// nothing twice.
//
// The phone goods receipts. The list screen loads "stok_telefon_kayitlarim" and
// "satin_almalarim" (a failure of the latter is silent) and builds every card
// anew per load (keyed by id and the load counter); a card (`KayitKarti`) shows
// the last record answered for it and draws itself anew per answer, keeping the
// text box, the buttons and the item pickers (per line number) across its
// redraws. The records are read and every call is made through `stok_arka`
// (a list answer that is no list is a failed read, not an empty list). "Kaydet", "+ Satır" and "İşle (stoğa
// geçir)" are off until their answer; a preview answer counts only for the text it was asked for. The line
// controls are in `telefon_kalem`: the item picker `KalemSec` (250 ms search, 8 results, "+ Yeni kalem"
// through `stok_verisi::yeniKalem`) and the quantity box `MiktarKutusu` (read on leaving it; a box taken off
// the screen hands nothing over).
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "stok/stok_arka.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace stok_telefon {

class KalemSec;
class MiktarKutusu;

// What becomes of a line: "giris" (enters stock), "not" (a note for the
// report) or "bekler" (waits for the user, with the reason).
struct SatirSonucu {
  QString tur;
  QString neden;
  bool operator==(const SatirSonucu &o) const { return tur == o.tur && neden == o.neden; }
};
SatirSonucu satirSonucu(const stok_arka::TelefonSatiri &satir);
SatirSonucu satirSonucu(const Json &satir);
// The amount that enters stock, in the stock unit, rounded to three decimals;
// nothing without a quantity.
std::optional<double> stogaGirecek(const stok_arka::TelefonSatiri &satir);
std::optional<double> stogaGirecek(const Json &satir);
// The text of the "Sonuç" column and its kind of colour ("giris" and
// processed lines green, "not" amber, "bekler" red).
QString sonucMetni(const stok_arka::TelefonSatiri &satir);
QString sonucMetni(const Json &satir);
// The message after processing.
QString islemeMesaji(const stok_arka::IslemeSonucu &sonuc);
QString islemeMesaji(const Json &cevap);
// The nine units a line offers.
const QStringList &birimler();
// A purchase order as the choice writes it.
QString siparisMetni(const Json &siparis);
// The purchase orders a record's choice offers: those sent to the supplier
// and the one it is linked to.
QList<Json> secilebilirSiparisler(const QList<Json> &siparisler, const Json &kayit);

class KayitKarti : public QWidget {
  Q_OBJECT
 public:
  using Mesaj = std::function<void(QString, bool)>;
  KayitKarti(QString kod, Json kayit, QList<Json> siparisler, std::function<void()> yenile, Mesaj mesaj,
             QWidget *ust = nullptr);

  // The calls of the card (also for tests).
  QCoro::Task<> degistir(stok_arka::SatirDegisikligi degisiklik);
  QCoro::Task<> isle();
  QCoro::Task<> sil();
  QCoro::Task<> yenidenCoz();
  QCoro::Task<> bagla(Json satinAlma);
  void duzenle(bool acik);

  const Json &kayit() const { return kayit_; }
  int degisimSayaci() const { return sayac_; }
  bool duzenleniyor() const { return duzenleniyor_; }
  QStringList rozetler() const;
  QComboBox *siparisSecimi() const { return siparis_; }
  QPushButton *satirEkleDugmesi() const { return satirEkle_; }
  QPushButton *isleDugmesi() const { return isle_; }
  QPushButton *silDugmesi() const { return sil_; }
  QPushButton *duzeltBaglantisi() const { return duzelt_; }
  QPushButton *yenidenCozDugmesi() const { return yenidenCoz_; }
  QPushButton *vazgecBaglantisi() const { return vazgec_; }
  QPlainTextEdit *metinKutusu() const { return metin_; }
  QLabel *metinEtiketi() const { return metinEtiketi_; }
  QLabel *satirsizEtiket() const { return satirsiz_; }
  // The line rows in order, and their parts by line number.
  int satirSayisi() const { return int(satirlar_.size()); }
  KalemSec *kalemSecici(int sira) const;
  MiktarKutusu *miktarKutusu(int sira) const;
  QComboBox *birimSecimi(int sira) const;
  QComboBox *durumSecimi(int sira) const;
  QLabel *sonucEtiketi(int sira) const;
  QToolButton *satirSilDugmesi(int sira) const;

 private:
  struct Satir {
    int sira = 0;
    QWidget *satir = nullptr;
    MiktarKutusu *miktar = nullptr;
    QComboBox *birim = nullptr, *durum = nullptr;
    QLabel *sonuc = nullptr;
    QToolButton *sil = nullptr;
  };
  void ciz();
  QWidget *satirTablosu(QWidget *ust);
  QWidget *satirYap(const stok_arka::TelefonSatiri &satir, QWidget *ust);
  // A call of the card: its answer, or nothing after a failure the list
  // screen shows.
  template <typename T>
  QCoro::Task<std::optional<T>> cagir(QCoro::Task<T> cagri);
  static QCoro::Task<bool> silCagrisi(QString kod, Json kayit);
  void kayitAyarla(Json kayit, bool say);
  QString kod_;
  Json kayit_;
  stok_arka::TelefonKaydi kayitK_;
  QString ilkMetin_;
  QList<Json> siparisler_;
  std::function<void()> yenile_;
  Mesaj mesaj_;
  bool duzenleniyor_ = false;
  int sayac_ = 0;
  bool satirEkleniyor_ = false, isleniyor_ = false;
  QPlainTextEdit *metin_ = nullptr;
  QVBoxLayout *icerik_ = nullptr;
  QWidget *govde_ = nullptr;
  QComboBox *siparis_ = nullptr;
  QPushButton *satirEkle_ = nullptr, *isle_ = nullptr, *sil_ = nullptr, *duzelt_ = nullptr,
              *yenidenCoz_ = nullptr, *vazgec_ = nullptr;
  QLabel *metinEtiketi_ = nullptr, *satirsiz_ = nullptr;
  QList<QWidget *> rozetler_;
  QList<Satir> satirlar_;
  // The pickers stay with their line numbers across answers: an open search
  // keeps its text and results.
  QHash<int, KalemSec *> seciciler_;
};

}  // namespace stok_telefon

class StokTelefonKaydi : public QWidget {
  Q_OBJECT
 public:
  explicit StokTelefonKaydi(QString kod, QWidget *ust = nullptr);
  ~StokTelefonKaydi() override;

  QCoro::Task<> yukle();
  QCoro::Task<> coz();
  QCoro::Task<> kaydet();
  void mesajYaz(const QString &metin, bool hata);

  // What the screen holds and shows (tests).
  const std::optional<QList<Json>> &kayitlar() const { return kayitlar_; }
  const QList<Json> &siparisler() const { return siparisler_; }
  int yenidenSayaci() const { return sayac_; }
  const std::optional<QList<stok_arka::TelefonSatiri>> &onizleme() const { return onizleme_; }
  QString mesaj() const { return mesaj_; }
  bool mesajHataMi() const { return mesajHata_; }
  QPlainTextEdit *metinKutusu() const { return metin_; }
  QPushButton *cozDugmesi() const { return coz_; }
  QPushButton *kaydetDugmesi() const { return kaydet_; }
  QCheckBox *hepsiKutusu() const { return hepsi_; }
  QList<stok_telefon::KayitKarti *> kartlar() const { return kartlar_; }
  stok_telefon::KayitKarti *kart(qint64 id) const;
  // The visible texts of the preview and of the list area, in order.
  QStringList onizlemeMetinleri() const;
  QStringList listeMetinleri() const;

 private:
  void mesajCiz();
  void onizlemeCiz();
  void listeCiz();
  void dugmeleriAyarla();
  QString kod_;
  std::optional<QList<Json>> kayitlar_;
  QList<Json> siparisler_;
  bool hepsiSecili_ = false;
  int sayac_ = 0;
  std::optional<QList<stok_arka::TelefonSatiri>> onizleme_;
  QString mesaj_;
  bool mesajHata_ = false;
  bool kaydediliyor_ = false;
  int metinSurumu_ = 0;
  QString okumaHatasi_;  // a failed read before the first list
  QVBoxLayout *mesajYeri_ = nullptr, *onizlemeYeri_ = nullptr, *listeYeri_ = nullptr;
  QPlainTextEdit *metin_ = nullptr;
  QPushButton *coz_ = nullptr, *kaydet_ = nullptr;
  QCheckBox *hepsi_ = nullptr;
  QWidget *onizlemeKutusu_ = nullptr, *listeKutusu_ = nullptr;
  QList<stok_telefon::KayitKarti *> kartlar_;
};
