// The rental page of a car-rental business: the 14-day calendar of its cars,
// its rentals as cards, its renters and its car prices, and the forms that
// book a rental with the backend's quote, add a renter and record the
// handover and the return. One state for every tab: the lists as last
// loaded, the open forms and the two message strips. Everything lives on the
// backend; every successful write is followed by a reload.
// A load starts its four reads at once through the kit's runner: only the
// newest load's answers or failure are applied, and a failed or malformed
// answer replaces nothing. The strips, the calendar card and the forms' text
// fields are built once and updated in place; the rental cards and the
// renter list are built anew per load. The quote is asked 250 ms after the
// last change of car or time, and counts only for the version of the form it
// was asked for; "Kaydet" of a rental and of a renter is off while its call
// runs. The rental form is kiralama_formu.cpp, the renters
// kiralama_musteri.cpp.
#pragma once
#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "kiralama/kiralama_arka.h"
#include "ortak/ogeler/rol.h"
#include "platform/json.h"
#include "veri/isletme.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;
class QHBoxLayout;
namespace bilesenler {
class Arkada;
}
namespace stok_ortak {
class MesajSeridi;
class SKart;
}  // namespace stok_ortak

namespace stok_kiralama {

// A plain-text label of the rental page's parts in a role, `olcu` its own
// sizes; wrapped unless `sar` is false.
QLabel *kiralamaYazi(const QString &metin, ogeler::Rol rol, const QString &olcu, QWidget *ust,
                     bool sar = true);
class KiralamaTakvimi;
class TutanakFormu;
class Fiyatlar;

// The badge of a rental's status: text, fill role, text role; a status none
// of the four reads as "iptal".
struct DurumRozeti {
  QString metin;
  ogeler::Rol rol;
};
DurumRozeti durumRozeti(const QString &durum);
// The grey line under a rental card's first line: times, days, price,
// explanation and deposit.
QString kiralamaSatiri(const kiralama_arka::KiralamaKaydi &k);
// The card's "Çıkış: …" and "Dönüş: …" lines; empty when the record is missing.
QString cikisSatiri(const kiralama_arka::KiralamaKaydi &k);
QString donusSatiri(const kiralama_arka::KiralamaKaydi &k);
// The text of a quote answer.
QString teklifMetni(const kiralama_arka::KiralamaTeklifi &teklif);
// A value's text as a form shows it: texts as they are, numbers as written,
// nothing for null.
QString degerMetni(const Json &deger);

// One extra row of the rental form.
class EkstraSatiri : public QWidget {
  Q_OBJECT
 public:
  EkstraSatiri(const QString &ad, const QString &tutar, QWidget *ust = nullptr);
  QLineEdit *ad() const { return ad_; }
  QLineEdit *tutar() const { return tutar_; }
  QPushButton *kaldir() const { return kaldir_; }

 private:
  QLineEdit *ad_ = nullptr;
  QLineEdit *tutar_ = nullptr;
  QPushButton *kaldir_ = nullptr;
};

}  // namespace stok_kiralama

class KiralamaSayfasi : public QWidget {
  Q_OBJECT
 public:
  explicit KiralamaSayfasi(Isletme isletme, QWidget *ust = nullptr);
  ~KiralamaSayfasi() override;

  // The rental being entered. `surum` changes with every change of the map,
  // so that a quote asked for an older form is told apart.
  struct Form {
    Json id;
    QString arac;
    QString musteri;
    QDateTime bas;
    QDateTime bit;
  };

  // ---- operations
  QCoro::Task<> yukle();
  void sekmeSec(const QString &sekme);
  void haftaKaydir(int gun);
  void yeniAc(std::optional<qint64> arac = std::nullopt, std::optional<QDate> gun = std::nullopt,
              const kiralama_arka::KiralamaKaydi *k = nullptr);
  void aracSec(const QString &arac);
  void musteriSec(const QString &musteri);
  void zamanAyarla(bool bas, const QDateTime &zaman);
  void teklifIste();
  QCoro::Task<> kiralamaKaydet();
  void formuKapat();
  void ekstraEkle(const QString &ad, const QString &tutar = QString());
  void musteriAc(const kiralama_arka::KiralamaMusterisi *musteri = nullptr);
  QCoro::Task<> musteriKaydet();
  void musteriFormunuKapat();
  QCoro::Task<> iptalEt(Json kiralama);
  QCoro::Task<> cezaYansit(kiralama_arka::KiralamaKaydi kiralama);
  void tutanakAc(const QString &asama, const kiralama_arka::KiralamaKaydi &kiralama);
  void tutanakBitti(std::optional<QString> mesaj);

  // ---- what the page holds (tests)
  QString sekme() const { return sekme_; }
  QDate pencereBasi() const { return bas_; }
  const QList<kiralama_arka::FiyatAraci> &araclar() const { return araclar_; }
  const QList<kiralama_arka::KiralamaKaydi> &kiralamalar() const { return kiralamalar_; }
  const QList<kiralama_arka::KiralamaMusterisi> &musteriler() const { return musteriler_; }
  const kiralama_arka::Tarifeler &fiyatlar() const { return fiyatlar_; }
  QString hataMetni() const { return hata_; }
  QString bildirimMetni() const { return bildirim_; }
  const std::optional<Form> &form() const { return form_; }
  const std::optional<kiralama_arka::KiralamaTeklifi> &teklif() const { return teklif_; }
  bool musteriFormuAcik() const { return !musteriAlanlari_.isEmpty(); }
  QString musteriId() const { return musteriId_; }
  QString ehliyetTarihi() const { return ehliyetTarih_; }
  QLineEdit *musteriAlani(const QString &anahtar) const;
  QLineEdit *fiyatAlani() const { return fiyat_; }
  QLineEdit *depozitoAlani() const { return depozito_; }
  QLineEdit *notAlani() const { return not_; }
  QList<stok_kiralama::EkstraSatiri *> ekstraSatirlari() const { return ekstralar_; }
  QTimer *teklifZamanlayicisi() const { return teklifZamani_; }
  stok_kiralama::KiralamaTakvimi *takvim() const { return takvim_; }
  stok_kiralama::TutanakFormu *tutanak() const;
  stok_kiralama::Fiyatlar *fiyatSekmesi() const;
  QWidget *formKarti() const { return formKarti_; }
  QWidget *musteriKarti() const { return musteriKarti_; }
  QWidget *listeKutusu() const { return liste_; }
  QWidget *musteriListesiKutusu() const { return musteriListesi_; }
  QPushButton *kaydetDugmesi() const { return kaydet_; }
  QPushButton *musteriKaydetDugmesi() const { return musteriKaydet_; }
  QLabel *teklifKutusu() const { return teklifEtiketi_; }
  QPushButton *basAlani() const { return basAlani_; }
  QPushButton *bitAlani() const { return bitAlani_; }
  QLabel *aralikEtiketi() const { return aralik_; }
  QLabel *takvimBosMetni() const { return takvimBos_; }
  QScrollArea *takvimKaydirma() const { return takvimKaydirma_; }
  stok_ortak::MesajSeridi *hataSeridi() const { return hataSeridi_; }
  stok_ortak::MesajSeridi *bildirimSeridi() const { return bildirimSeridi_; }
  // Loads started and loads whose answers were applied (tests, figures).
  int yuklemeSayisi() const;
  int uygulananYukleme() const { return uygulanan_; }

 Q_SIGNALS:
  // After every load whose answers were applied or whose failure was shown.
  void yuklendi();

 private:
  QCoro::Task<> teklifCagir(quint64 surum, Form f);
  void ciz();
  void haplariCiz();
  void seritleriCiz();
  void takvimiCiz();
  void listeyiCiz();
  void musteriListesiniCiz();
  void formuKur();
  void formuCiz();
  void secimleriCiz();
  void teklifiCiz();
  void musteriFormunuKur();
  void ehliyetAlaniniKur();
  void fiyatSekmesiniCiz();
  void formDegisti();
  QWidget *kiralamaKarti(const kiralama_arka::KiralamaKaydi &k);
  QWidget *zamanAlani(const QString &etiket, bool bas, QWidget *ust);
  QCoro::Task<> zamanSec(bool bas);

  Isletme isletme_;
  QString sekme_ = QStringLiteral("takvim");
  QDate bas_;
  QList<kiralama_arka::TakvimAraci> takvimAraclari_;
  QList<kiralama_arka::FiyatAraci> araclar_;
  QList<kiralama_arka::KiralamaKaydi> kiralamalar_;
  QList<kiralama_arka::KiralamaMusterisi> musteriler_;
  kiralama_arka::Tarifeler fiyatlar_;
  QString hata_;
  QString bildirim_;
  // The loads: only the newest one's answers are applied.
  bilesenler::Arkada *okuma_ = nullptr;
  int uygulanan_ = 0;

  std::optional<Form> form_;
  quint64 formSurumu_ = 0;
  std::optional<kiralama_arka::KiralamaTeklifi> teklif_;
  QTimer *teklifZamani_ = nullptr;
  quint64 teklifSurumu_ = 0;
  bool kaydediliyor_ = false;

  QString musteriId_;
  bool musteriYeni_ = true;
  QString ehliyetTarih_;
  QList<QPair<QString, QLineEdit *>> musteriAlanlari_;
  bool musteriKaydediliyor_ = false;

  // the page's widgets
  QVBoxLayout *govde_ = nullptr;
  QHBoxLayout *haplar_ = nullptr;
  stok_ortak::MesajSeridi *hataSeridi_ = nullptr;
  stok_ortak::MesajSeridi *bildirimSeridi_ = nullptr;
  QWidget *takvimKarti_ = nullptr;
  QLabel *aralik_ = nullptr;
  QLabel *takvimBos_ = nullptr;
  QScrollArea *takvimKaydirma_ = nullptr;
  stok_kiralama::KiralamaTakvimi *takvim_ = nullptr;
  QWidget *formYeri_ = nullptr;
  QVBoxLayout *formYeriDuzeni_ = nullptr;
  QPointer<QWidget> formKarti_;
  QLabel *formBasligi_ = nullptr;
  QWidget *secimler_ = nullptr;
  QPushButton *basAlani_ = nullptr;
  QPushButton *bitAlani_ = nullptr;
  std::optional<Form> teklifFormu_;
  QLabel *teklifEtiketi_ = nullptr;
  QLineEdit *fiyat_ = nullptr;
  QLineEdit *depozito_ = nullptr;
  QLineEdit *not_ = nullptr;
  QVBoxLayout *ekstraDuzeni_ = nullptr;
  QList<stok_kiralama::EkstraSatiri *> ekstralar_;
  QPushButton *kaydet_ = nullptr;
  QPointer<QWidget> musteriKarti_;
  QVBoxLayout *ehliyetYeri_ = nullptr;
  QPushButton *musteriKaydet_ = nullptr;
  QPointer<stok_kiralama::TutanakFormu> tutanak_;
  QWidget *liste_ = nullptr;
  QWidget *musteriListesi_ = nullptr;
  QPointer<stok_kiralama::Fiyatlar> fiyatSekmesi_;
  QWidget *fiyatYeri_ = nullptr;
};
