// The handover and return protocol of a rental: odometer, fuel in eighths,
// damage marked on a diagram of the car with a note per region, photos, at
// handover the renter's signature drawn on the screen, at return extra
// charges. Beside it the car's regions and the small path reader that draws
// them.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPainterPath>
#include <QPair>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "kiralama/kiralama_arka.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace stok_kiralama {

struct Bolge {
  QString anahtar;
  QString etiket;
  QPainterPath yol;
};
// The nine regions of the car in their fixed order, outlines in a 100 × 200 box.
const QList<Bolge> &bolgeYollari();
// The label of a region key; the key itself when it is none of the nine.
QString bolgeEtiketi(const QString &anahtar);
// The path data of the outlines (M, h, v, q, z; H, V, Q and stray numbers
// are skipped) as a drawable path.
QPainterPath svgYolu(const QString &veri);
// The region under a point of the 112 × 224 drawing; empty when none.
QString bolgeAt(const QPointF &nokta);
// An amount typed in a charge row: trimmed, "," read as ".", a whole or
// decimal number; nothing for anything else.
std::optional<double> tutarOku(const QString &metin);

// The car diagram: each region filled by its state.
class AracSemasi : public QWidget {
  Q_OBJECT
 public:
  AracSemasi(QWidget *ust = nullptr);
  void ayarla(const QSet<QString> &isaretli, const QSet<QString> &onceki, bool iade);
 Q_SIGNALS:
  void dokunuldu(const QString &bolge);

 protected:
  void paintEvent(QPaintEvent *) override;
  void mouseReleaseEvent(QMouseEvent *e) override;

 private:
  QSet<QString> isaretli_, onceki_;
  bool iade_ = false;
};

// The signature pad: strokes drawn with the pointer.
class ImzaCizimi : public QWidget {
  Q_OBJECT
 public:
  ImzaCizimi(QWidget *ust = nullptr);
  const QList<QList<QPointF>> &cizgiler() const { return cizgiler_; }
  void temizle();
 Q_SIGNALS:
  void degisti();

 protected:
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;

 private:
  QList<QList<QPointF>> cizgiler_;
};

class TutanakFormu : public QWidget {
  Q_OBJECT
 public:
  // The open-files chooser for photos; tests put their own files in its place.
  using FotoSecici = std::function<QStringList(QWidget *)>;
  static void fotoSeciciAyarla(FotoSecici secici);

  TutanakFormu(QString kod, kiralama_arka::TutanakKiralamasi kiralama, QString asama, QWidget *ust = nullptr);
  ~TutanakFormu() override;

  QCoro::Task<> fotoEkle();
  void bolgeDegis(const QString &bolge);
  QCoro::Task<> kaydet();
  void ucretEkle();

  // The protocol as it would be sent (tests).
  kiralama_arka::TutanakDegerleri protokol(std::optional<QString> imza) const;
  bool iade() const { return asama_ == QLatin1String("iade"); }
  bool mesgul() const { return mesgul_; }
  QString hata() const { return hata_; }
  double yakit() const { return yakit_; }
  QStringList fotograflar() const { return fotograflar_; }
  QList<QPair<QString, QLineEdit *>> hasar() const { return hasar_; }
  QSet<QString> onceki() const { return onceki_; }
  QLineEdit *kmAlani() const { return km_; }
  QLineEdit *notAlani() const { return not_; }
  QSlider *yakitKaydirici() const { return kaydirici_; }
  AracSemasi *sema() const { return sema_; }
  ImzaCizimi *imza() const { return imza_; }
  QPushButton *fotoDugmesi() const { return foto_; }
  QPushButton *kaydetDugmesi() const { return kaydet_; }
  QPushButton *vazgecDugmesi() const { return vazgec_; }
  QList<QPair<QLineEdit *, QLineEdit *>> ucretler() const { return ucretler_; }
  QLabel *hataEtiketi() const { return hataEtiketi_; }
  QLabel *cikisKmNotu() const { return cikisKm_; }

 Q_SIGNALS:
  // A message after a successful save; nothing when cancelled.
  void bitti(std::optional<QString> mesaj);

 private:
  QCoro::Task<QString> yukle(QString tur, int sira, QByteArray veri, QString icerik, QString uzanti);
  void ciz();
  void hasarCiz();

  QString kod_;
  kiralama_arka::TutanakKiralamasi kiralama_;
  QString asama_;
  QSet<QString> onceki_;
  double yakit_ = 8;
  QList<QPair<QString, QLineEdit *>> hasar_;
  QStringList fotograflar_;
  QList<QPair<QLineEdit *, QLineEdit *>> ucretler_;
  bool mesgul_ = false;
  QString hata_;

  QLabel *hataEtiketi_ = nullptr;
  QLineEdit *km_ = nullptr;
  QLineEdit *not_ = nullptr;
  QLabel *yakitEtiketi_ = nullptr;
  QLabel *cikisKm_ = nullptr;
  QSlider *kaydirici_ = nullptr;
  AracSemasi *sema_ = nullptr;
  QVBoxLayout *hasarDuzeni_ = nullptr;
  QPushButton *foto_ = nullptr;
  QVBoxLayout *ucretDuzeni_ = nullptr;
  ImzaCizimi *imza_ = nullptr;
  QPushButton *kaydet_ = nullptr;
  QPushButton *vazgec_ = nullptr;
};

}  // namespace stok_kiralama
