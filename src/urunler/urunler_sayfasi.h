// The products page: the business's catalogue by category in four views, the
// add form, photos, deletion, the product editor and, for a new restaurant,
// the sample menu. In headquarters mode it edits the menu template.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QStaticText>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "ortak/ogeler/sakli_resim.h"
#include "platform/json.h"
#include "urunler/urunler_ortak.h"

class QCheckBox;
class QCompleter;
class QLabel;
class OkumaDurumu;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStringListModel;
class QTimer;
class QToolButton;

namespace urunler_sayfasi::detail {

// What the product list draws.
struct ListeVerisi {
  const QList<Json> *gruplar = nullptr;
  const QHash<qint64, Json> *maliyet = nullptr;
  const QSet<QString> *kapali = nullptr;
  QString gorunum = QStringLiteral("buyuk");
  bool merkez = false;
  std::optional<qint64> fotografId;
  // Move whenever the groups, or the costs, change: the products' texts are
  // worked out once per value of them, not at every layout.
  quint64 surum = 0;
  quint64 maliyetSurumu = 0;
};

// The groups and their products, painted: one group card per group with its
// header, then list rows or a grid of cards. A press on a header toggles the
// group; on a photo, a name or a button it reports to the page.
class UrunListesi : public QWidget {
  Q_OBJECT
 public:
  enum class Bolge { resim, ad, duzenle, kaldir, sil };
  struct Eylemler {
    std::function<void(int grup)> grupDegistir;
    std::function<void(int grup, int urun, Bolge)> dokun;
  };
  UrunListesi(Eylemler eylemler, QWidget *ust = nullptr);
  ~UrunListesi() override;

  // New data or view: laid out again, drawn at the next paint.
  void ayarla(const ListeVerisi &veri);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int genislik) const override;
  QSize sizeHint() const override;

  // Where things are drawn (tests): a product's region by its id, a group's
  // header; empty when not shown.
  QRect bolge(qint64 id, Bolge b) const;
  QRect grupBasligi(int grup) const;
  int sutunSayisi(int grup) const;
  double kartGenisligi(int grup) const;
  // The texts drawn for a product (tests): name, price, cost, summary...
  QStringList metinler(qint64 id) const;
  qreal opaklik(qint64 id) const;
  QString ipucu(const QPoint &p) const;

 protected:
  void paintEvent(QPaintEvent *olay) override;
  void resizeEvent(QResizeEvent *olay) override;
  void mouseReleaseEvent(QMouseEvent *olay) override;
  void mouseMoveEvent(QMouseEvent *olay) override;
  bool event(QEvent *olay) override;

 private:
  struct Oge;
  struct Grup;
  struct Olculer;
  void yerlestir(int genislik) const;
  Grup grupYerlestir(int grup, int &y, int genislik, const Olculer &m) const;
  Oge urunOgesi(const Json &urun, int grup, int sira, const QString &kategori) const;
  int listeSatiriYerlestir(Oge &o, int iy, int ic, const Olculer &m) const;
  void kartYerlestir(Oge &o, int x, int iy, int w, const Olculer &m) const;
  void ogeCiz(QPainter &p, const Oge &o) const;
  const QPixmap *resim(const QString &yol, QSize boyut) const;
  struct Metin {
    QStaticText yazi;
    QSizeF boyut;
  };
  const Metin &metin(const QFont &f, const QString &m, int genislik) const;
  std::optional<MaliyetYazisi> maliyetYazisi(qint64 urun) const;
  const QPixmap &ekleRozeti(const QFont &f10) const;
  const QPixmap &kalip(const QString &ad, QSize boyut,
                       const std::function<void(QPainter &, QRect)> &ciz) const;

  Eylemler eylemler_;
  ListeVerisi veri_;
  mutable int yerlesimGenisligi_ = -1;
  mutable int yukseklik_ = 0;
  mutable QList<Grup> *gruplar_ = nullptr;
  mutable QHash<QString, QPixmap> resimler_;
  mutable ogeler::SakliResimler kaliplar_;  // ekleRozeti, kalip
  mutable QHash<QString, Metin> metinler_;  // metin
  struct KayitliOge;
  mutable QHash<const Json *, KayitliOge> ogeler_;  // urunOgesi, per ListeVerisi::surum
  mutable QHash<QString, int> genislikler_;         // see Olculer::gen
  mutable QString genislikAnahtari_;
  QTimer *donme_ = nullptr;
  int aci_ = 0;
};

}  // namespace urunler_sayfasi::detail

class UrunlerSayfasi : public QWidget {
  Q_OBJECT
 public:
  UrunlerSayfasi(QString kod, bool merkez, QWidget *ust = nullptr);
  ~UrunlerSayfasi() override;

  // Operations (also for tests): each guards its resumptions.
  QCoro::Task<> oku();
  QCoro::Task<> ekle();
  QCoro::Task<> sil(Json urun);
  QCoro::Task<> duzenle(Json urun, QString kategori);
  QCoro::Task<> fotograf(Json urun, bool kaldir = false);
  QCoro::Task<> ornekEkle();
  void gorunumSec(const QString &gorunum);
  void grupDegistir(int grup);

  // The file picker of the photo: the chosen file's bytes, or nothing when
  // cancelled. Tests put their own in its place.
  using DosyaSecici = std::function<QCoro::Task<std::optional<QByteArray>>(QWidget *)>;
  static void dosyaSeciciAyarla(DosyaSecici secici);

  // What the page holds and shows (tests).
  const std::optional<QList<Json>> &gruplar() const { return gruplar_; }
  QString gorunum() const { return gorunum_; }
  QString hata() const { return hata_; }
  bool mesgul() const { return mesgul_; }
  std::optional<QString> profil() const { return profil_; }
  std::optional<qint64> fotografId() const { return fotografId_; }
  QLabel *baslik() const { return baslik_; }
  OkumaDurumu *okumaDurumu() const { return durum_; }
  QLabel *hataEtiketi() const { return hataEtiketi_; }
  QLineEdit *kategoriAlani() const { return kategori_; }
  QLineEdit *adAlani() const { return ad_; }
  QLineEdit *fiyatAlani() const { return fiyat_; }
  QCheckBox *satistaKutusu() const { return satista_; }
  QPushButton *ekleDugmesi() const { return ekle_; }
  QPushButton *ornekDugmesi() const { return ornek_; }
  QCompleter *kategoriOnerileri() const { return oneriler_; }
  QToolButton *gorunumDugmesi(const QString &gorunum) const;
  urunler_sayfasi::detail::UrunListesi *liste() const { return liste_; }

 private:
  void ciz();
  void dokun(int grup, int urun, urunler_sayfasi::detail::UrunListesi::Bolge b);
  QCoro::Task<> fotografDegistir(Json urun);
  QCoro::Task<> fotografKaldir(Json urun);

  QString kod_;
  bool merkez_ = false;
  std::optional<QList<Json>> gruplar_;
  QHash<qint64, Json> maliyet_;
  QString gorunum_ = QStringLiteral("buyuk");
  QSet<QString> kapali_;
  quint64 veriSurumu_ = 0;     // ListeVerisi::surum: each read of the groups
  quint64 maliyetSurumu_ = 0;  // ListeVerisi::maliyetSurumu: each read of the costs
  quint64 oneriSurumu_ = -1;   // the groups the category suggestions were made of
  bool mesgul_ = false;
  QString hata_;
  std::optional<QString> profil_;
  std::optional<qint64> fotografId_;

  QLabel *baslik_ = nullptr;
  QPushButton *ornek_ = nullptr;
  QList<QToolButton *> gorunumler_;
  QLineEdit *kategori_ = nullptr;
  QLineEdit *ad_ = nullptr;
  QLineEdit *fiyat_ = nullptr;
  QCheckBox *satista_ = nullptr;
  QPushButton *ekle_ = nullptr;
  QLabel *hataEtiketi_ = nullptr;
  QLabel *kategoriEtiketi_ = nullptr;
  OkumaDurumu *durum_ = nullptr;
  QCompleter *oneriler_ = nullptr;
  QStringListModel *oneriModeli_ = nullptr;
  urunler_sayfasi::detail::UrunListesi *liste_ = nullptr;
};
