// The AI's log by channel and day (kept by the backend without a time limit,
// read in pages of 200, newest first) and the business's standing
// instructions, in one collapsible card at the top of the chat screen.
#pragma once
#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <optional>

#include "asistan/asistan_arka.h"
#include "platform/json.h"

class OkumaDurumu;
namespace bilesenler {
class Arkada;
}
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace yz_gunluk {
inline constexpr int sayfaBoyu = 200;
// The mark in front of a record of a channel ("⚙️", "📞", "💬", else "•").
QString kanalIsareti(const QString &kanal);
// "2025-03-07"; nothing without a day.
std::optional<QString> gunYazi(const std::optional<QDate> &gun);
// "07.03.2025 14:05", "-" for a missing or non-positive time.
QString zamanYazi(const Json &zaman);
}  // namespace yz_gunluk

// The log records shown: the newest page, then the older pages.
class YzGunlukModeli : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Rol { KanalRol = Qt::UserRole + 1, ZamanRol, BaslikRol, MetinRol, AcikRol };
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex &ust = QModelIndex()) const override;
  QVariant data(const QModelIndex &i, int rol) const override;
  void degistir(QList<asistan_arka::GunlukKaydi> kayitlar);
  void ekle(const QList<asistan_arka::GunlukKaydi> &kayitlar);
  const QList<asistan_arka::GunlukKaydi> &kayitlar() const { return kayitlar_; }
  // The one record whose whole text shows (by "id"); none collapses it.
  void acikAyarla(const Json &id);
  const Json &acik() const { return acik_; }

 private:
  QList<asistan_arka::GunlukKaydi> kayitlar_;
  Json acik_;
};

// Draws a record: mark, time and bold title, then its text (two lines unless open).
// A row's height is measured once per width and font: the list lays out every
// row on each change, so a page taken measures only its own rows.
class YzGunlukCizici : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Follows the model's changes so that a stale height is never given.
  void izle(const QAbstractItemModel *model);
  void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override;
  QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override;
  // Rows measured so far (tests, figures).
  int olculen() const { return olculen_; }

 private:
  int olc(const QStyleOptionViewItem &o, const QModelIndex &i, int genislik) const;
  mutable QList<int> boylar_;  // per row, -1 not measured
  mutable int boyGenisligi_ = -1;
  mutable QFont boyYazisi_;
  mutable int olculen_ = 0;
};

class YzGunlukKarti : public QWidget {
  Q_OBJECT
 public:
  explicit YzGunlukKarti(QString kod, QWidget *ust = nullptr);
  ~YzGunlukKarti() override;

  // A day picker put in place of the card's own (tests): the chosen day, none
  // when cancelled. Without one the card opens its own picker beside the page
  // and takes the day when it is chosen.
  using GunSecici = std::function<std::optional<QDate>(QWidget *ust, QDate baslangic, QDate en, QDate son)>;
  static void gunSeciciAyarla(GunSecici secici);
  // The refresh interval while open without a day (30 s; tests shorten it).
  static int &yenilemeAraligiMs();

  void acKapa();
  QCoro::Task<> oku();
  QCoro::Task<> dahaEski();
  void kanalSec(const QString &kanal);
  void gunSec();
  void enYeniler();
  QCoro::Task<> ekle();
  QCoro::Task<> sil(Json kural);

  bool acik() const { return acik_; }
  const QString &kanal() const { return kanal_; }
  const std::optional<QDate> &gun() const { return gun_; }
  bool sayfaVar() const { return sayfaVar_; }
  bool sonaGelindi() const { return son_; }
  const std::optional<QList<asistan_arka::FirmaKurali>> &yonergeler() const { return yonergeler_; }
  const QString &hata() const { return hata_; }
  YzGunlukModeli *model() const { return model_; }
  QListView *liste() const { return liste_; }
  QLineEdit *girdi() const { return girdi_; }
  QPushButton *yonergeDugmesi() const { return ver_; }
  QPushButton *dahaEskiDugmesi() const { return dahaEski_; }
  QPushButton *gunDugmesi() const { return gunDugmesi_; }
  OkumaDurumu *durumEtiketi() const { return durum_; }
  QWidget *baslik() const { return baslik_; }
  QPushButton *cip(const QString &kanal) const;
  QWidget *yonergeListesi() const { return yonergeKutusu_; }
  // Reads started and answers dropped because a newer read had started (tests, figures).
  quint64 dusurulen() const;

 Q_SIGNALS:
  void okundu();

 private:
  void ciz();
  void yonergeleriCiz();
  QString kod_;
  bool acik_ = false;
  QString kanal_;
  std::optional<QDate> gun_;
  bool sayfaVar_ = false;
  bool son_ = true;
  std::optional<QList<asistan_arka::FirmaKurali>> yonergeler_;
  QString hata_;
  // The failure of a read while no page is shown, in the read state.
  QString okumaHatasi_;
  // The runners of the reads and of the older pages: only the newest
  // request's answer counts.
  bilesenler::Arkada *okumalar_ = nullptr;
  bilesenler::Arkada *sayfalar_ = nullptr;
  quint64 dusurulen_ = 0;  // older pages that came after a newer read
  QTimer *zamanlayici_ = nullptr;
  YzGunlukModeli *model_ = nullptr;
  QWidget *baslik_ = nullptr, *govde_ = nullptr, *yonergeKutusu_ = nullptr;
  QLabel *ok_ = nullptr, *hataEtiketi_ = nullptr;
  OkumaDurumu *durum_ = nullptr;
  QLineEdit *girdi_ = nullptr;
  QPushButton *ver_ = nullptr, *dahaEski_ = nullptr, *gunDugmesi_ = nullptr, *enYeni_ = nullptr;
  QList<QPushButton *> cipler_;
  QListView *liste_ = nullptr;
  QVBoxLayout *yonergeDuzeni_ = nullptr;
};
