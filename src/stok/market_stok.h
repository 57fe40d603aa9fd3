// The shelf stock: the business's barcoded items a page of 50 at a time with
// a summary, a search and two filters; a stock operation on the selected item
// (goods received, count, waste, onto a shelf); the inline form that adds or
// edits an item. Only the answer of the newest load is applied, and the
// writing controls are off while their call runs.
//
// Pages of 50 from "stok_ara"; every load takes a number and only the newest
// load's answer is applied, so a late older search neither replaces the list
// nor appends to another query. An operation's answer replaces only its row,
// and while it runs only the error line and the writing controls change; a row
// sets only the texts and roles that changed (a role set again styles the label
// anew). The operation buttons, the shelf chooser and "Kaydet" are off while
// their call runs. A barcode typed into the new-item form asks "barkod_bilgisi"
// (`MarketStok::barkodDegisti`); its answer is used only while the same form is
// open and the field's digits still equal the code asked for.
// `DepoTerminalleri` (`depo_terminalleri`) opens from it; the QR code comes
// from `platform/qr_kod` (libqrencode) and the tests read it back with
// `zbarimg`. A code the backend does not know is looked up, 400 ms after the
// last such change, in the three open product databases
// (`stok_arka::disKaynaktanBarkod`, in order, each request through
// `stok_verisi::acikUrunBilgisi` on `duz_istemci::getir` with no headers of
// ours, 5 s to connect and 5 s to the first byte); their base addresses are the
// build settings `VELNORA_ACIK_GIDA_ADRESI`, `VELNORA_ACIK_KOZMETIK_ADRESI` and
// `VELNORA_ACIK_URUN_ADRESI` (`ayarlar::acik…Adresi`). CTest points all three
// at a closed loopback port, so no test reaches the internet; the look-up's
// tests start a loopback server of their own (`yol_sunucusu`). The pages, the
// shelves, the barcode's answer and an operation's item are records of the
// stock backend file (`stok_arka::MarketSayfasi`, `MarketRafi`,
// `BarkodBilgisi`, `MarketKalemi`); a page that cannot be read is a failed
// load, which keeps the rows shown.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "stok/stok_arka.h"

class AlanDenetimi;
class OkumaDurumu;
class QCheckBox;
class QComboBox;

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace stok_market {

// "" for nothing; else the number in Turkish form.
QString sayi(const std::optional<double> &deger);
// The seven units, "adet" first.
const QStringList &birimler();
// A shelf's label: aisle · name, or the name.
QString rafAdi(const stok_arka::MarketRafi &raf);
// The message after an operation.
QString islemMesaji(const stok_arka::MarketKalemi &kalem, const QString &tur);

// The digits of a typed barcode.
QString barkodRakamlari(const QString &metin);

// One item row of the table.
class KalemSatiri : public QFrame {
  Q_OBJECT
 public:
  explicit KalemSatiri(QWidget *ust = nullptr);
  void ayarla(const stok_arka::MarketKalemi &kalem, bool secili);
  qint64 id() const { return id_; }
  QStringList metinler() const;
  QLabel *stokEtiketi() const { return stok_; }
  bool secili() const { return secili_; }

 Q_SIGNALS:
  void secildi(qint64 id);

 protected:
  void mouseReleaseEvent(QMouseEvent *olay) override;

 private:
  qint64 id_ = 0;
  bool secili_ = false;
  QLabel *ad_ = nullptr, *kategori_ = nullptr, *barkod_ = nullptr, *raf_ = nullptr, *stok_ = nullptr,
         *satis_ = nullptr;
};

}  // namespace stok_market

class MarketStok : public QWidget {
  Q_OBJECT
 public:
  explicit MarketStok(QString kod, QWidget *ust = nullptr);
  ~MarketStok() override;

  // Operations (also for tests and benches); each guards its resumptions.
  QCoro::Task<> yukle(int sayfa);
  QCoro::Task<> islem(QString tur, std::optional<qint64> raf = std::nullopt);
  QCoro::Task<> kaydet();
  void formAc(const stok_arka::MarketKalemi &kalem);
  void formuKapat(bool sadece = false);
  void sec(qint64 id);
  void seciliyiKapat();
  // The form's barcode changed: the backend's knowledge of it fills the form.
  QCoro::Task<> barkodDegisti(QString metin);

  // What the view holds and shows (tests).
  QList<stok_arka::MarketKalemi> kalemler() const;
  const std::optional<stok_arka::MarketSayfasi> &cevap() const { return cevap_; }
  const QList<stok_arka::MarketRafi> &raflar() const { return raflar_; }
  const std::optional<stok_arka::MarketKalemi> &secili() const { return secili_; }
  int sonSayfa() const { return sonSayfa_; }
  bool formAcik() const { return !alanlar_.isEmpty(); }
  std::optional<qint64> duzenlenen() const { return duzenlenen_; }
  QString mesaj() const { return mesaj_; }
  QString hata() const { return hata_; }
  QLabel *ozetEtiketi() const { return ozet_; }
  QLineEdit *aramaAlani() const { return ara_; }
  QComboBox *rafFiltresi() const { return rafFiltre_; }
  QCheckBox *azalanKutusu() const { return azalan_; }
  QTimer *aramaZamanlayici() const { return aramaZamani_; }
  QPushButton *aktarDugmesi() const { return aktar_; }
  QPushButton *terminalDugmesi() const { return terminal_; }
  QPushButton *ekleDugmesi() const { return ekle_; }
  QPushButton *dahaDugmesi() const { return daha_; }
  // The list's read state: loading, a failed first read with "Yeniden dene",
  // the empty answer's text.
  OkumaDurumu *okumaDurumu() const { return okuma_; }
  QLabel *rafNotu() const { return rafNotu_; }
  QLineEdit *formAlani(const QString &anahtar) const { return alanlar_.value(anahtar); }
  QComboBox *formBirimi() const { return formBirim_; }
  QComboBox *formRafi() const { return formRaf_; }
  QPushButton *formKaydet() const { return formKaydet_; }
  QPushButton *formVazgec() const { return formVazgec_; }
  QLabel *formBasligi() const { return formBaslik_; }
  int barkodSorgusu() const { return barkodSorgusu_; }
  // The outside look-up: the hint line of the open form, the 400 ms timer and
  // the limits of its requests (tests shorten them).
  QLabel *barkodIpucu() const { return barkodIpucu_; }
  QTimer *barkodZamanlayici() const { return barkodZamani_; }
  void disSureleriAyarla(int baglantiMs, int yanitMs) {
    disBaglantiMs_ = baglantiMs;
    disYanitMs_ = yanitMs;
  }
  int disArama() const { return disArama_; }
  QLineEdit *miktarAlani() const { return miktar_; }
  QCheckBox *koliKutusu() const { return koli_; }
  QPushButton *islemDugmesi(const QString &tur) const;
  QComboBox *rafaYerlestir() const { return rafaKoy_; }
  QPushButton *duzenleDugmesi() const { return duzenle_; }
  QPushButton *kapatDugmesi() const { return kapat_; }
  QLabel *seciliStokEtiketi() const { return seciliStok_; }
  stok_market::KalemSatiri *satir(qint64 id) const { return satirlar_.value(id); }
  QList<stok_market::KalemSatiri *> satirlar() const;

 private:
  void ciz();
  void satirlariCiz();
  void seciliCiz();
  void formCiz();
  void dugmeleriAyarla();
  void rafFiltreleriniCiz();
  // The parts of the view, made once in order.
  void ustSatiriKur(QVBoxLayout *y);
  void aramaSatiriKur(QVBoxLayout *y);
  void tabloyuKur(QVBoxLayout *y);
  void seciliKartiniKur(QVBoxLayout *y);
  QCoro::Task<> disAra();

  QString kod_;
  bool azalanSecili_ = false;
  std::optional<qint64> rafFiltresi_;
  int sonSayfa_ = 0;
  quint64 yuklemeSirasi_ = 0;
  std::optional<stok_arka::MarketSayfasi> cevap_;
  QList<stok_arka::MarketRafi> raflar_;
  std::optional<stok_arka::MarketKalemi> secili_;
  std::optional<qint64> duzenlenen_;
  QString formBirimiDegeri_ = QStringLiteral("adet");
  std::optional<qint64> formRafId_;
  QString mesaj_, hata_;
  int islemde_ = 0;
  bool kaydediliyor_ = false;
  int formSurumu_ = 0;
  int barkodSorgusu_ = 0;
  QString barkodKodu_;
  int disBaglantiMs_ = 5000, disYanitMs_ = 5000;
  int disArama_ = 0;
  QTimer *barkodZamani_ = nullptr;
  QLabel *barkodIpucu_ = nullptr;

  QLabel *ozet_ = nullptr, *rafNotu_ = nullptr, *mesajEtiketi_ = nullptr, *hataEtiketi_ = nullptr;
  OkumaDurumu *okuma_ = nullptr;
  QPushButton *aktar_ = nullptr, *terminal_ = nullptr, *ekle_ = nullptr, *daha_ = nullptr;
  QLineEdit *ara_ = nullptr;
  QComboBox *rafFiltre_ = nullptr;
  QCheckBox *azalan_ = nullptr;
  QTimer *aramaZamani_ = nullptr;
  QFrame *tablo_ = nullptr;
  QVBoxLayout *satirDuzeni_ = nullptr;
  QHash<qint64, stok_market::KalemSatiri *> satirlar_;

  QWidget *formKarti_ = nullptr;
  QLabel *formBaslik_ = nullptr;
  QMap<QString, QLineEdit *> alanlar_;
  QComboBox *formBirim_ = nullptr, *formRaf_ = nullptr;
  QPushButton *formKaydet_ = nullptr, *formVazgec_ = nullptr;
  QWidget *baslangicKutusu_ = nullptr;
  QVBoxLayout *formYeri_ = nullptr;

  QWidget *seciliKart_ = nullptr;
  QLabel *seciliAd_ = nullptr, *seciliStok_ = nullptr;
  QPushButton *duzenle_ = nullptr, *kapat_ = nullptr;
  QLineEdit *miktar_ = nullptr;
  AlanDenetimi *miktarDenetimi_ = nullptr;
  QPointer<AlanDenetimi> formDenetimi_;  // the open item form's check
  QCheckBox *koli_ = nullptr;
  QPushButton *malKabul_ = nullptr, *sayim_ = nullptr, *fire_ = nullptr;
  QComboBox *rafaKoy_ = nullptr;
};
