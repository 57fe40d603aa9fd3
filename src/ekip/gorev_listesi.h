// The staff page's task list: the business's recurring checklist tasks
// (cleaning, security, everyone) as templates the manager edits, and the
// tasks of one day as the backend expands and judges them (done, late,
// waiting), with who marked a task done, when, the note and the photo.
//
// The task list card `GorevListesi` below the positions card (folded at start,
// the shown day re-read every 60 s, `aralikAyarla` for tests). The open
// template form keeps its three editors across redraws (moved into each new
// form box) and releases them with `deleteLater`; a change call while a past
// day is shown reads that day again instead of taking today's answer. The photo
// opens in a dialog with `FotoGorunumu` (a `QGraphicsView`: the wheel zooms 1×
// to 8× of the fitted size around the pointer, dragging pans, a double click
// fits again).
#pragma once
#include <QCoro/QCoroTask>
#include <QGraphicsView>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "ekip/ekip_arka.h"
#include "platform/json.h"

namespace bilesenler {
struct Yazim;
}
class QGraphicsPixmapItem;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace gorev_listesi {

// The label of a kind ("temizlik" → "Temizlik"); an unknown kind unchanged.
QString turEtiketi(const QString &tur);
// The second line of a template row: repetition, fixed times and weekdays.
QString sablonAyrintisi(const ekip_arka::GorevSablonu &sablon);
// The fixed times typed in the form, split at commas, semicolons and blanks.
QStringList saatleriAyir(const QString &metin);
// "2026-03-05" → "05.03.2026".
QString gunYazisi(const QString &anahtar);

}  // namespace gorev_listesi

// The zoomable, pannable view of a task's photo: the wheel zooms around the
// pointer (1× to 8× of the fitted size), dragging pans, a double click fits
// the photo again.
class FotoGorunumu : public QGraphicsView {
  Q_OBJECT
 public:
  explicit FotoGorunumu(const QImage &resim, QWidget *ust = nullptr);
  double yakinlik() const { return yakinlik_; }
  void yakinlastir(double kat);
  void sigdir();

 protected:
  void wheelEvent(QWheelEvent *olay) override;
  void mousePressEvent(QMouseEvent *olay) override;
  void mouseMoveEvent(QMouseEvent *olay) override;
  void mouseReleaseEvent(QMouseEvent *olay) override;
  void mouseDoubleClickEvent(QMouseEvent *olay) override;
  void resizeEvent(QResizeEvent *olay) override;

 private:
  QGraphicsPixmapItem *resim_ = nullptr;
  double yakinlik_ = 1;
  std::optional<QPoint> surukleme_;
};

class GorevListesi : public QWidget {
  Q_OBJECT
 public:
  explicit GorevListesi(QString kod, QWidget *ust = nullptr);
  ~GorevListesi() override;
  // Tests: the re-read interval (60 s) of cards made after the call.
  static void aralikAyarla(int ms);

  const std::optional<ekip_arka::GorevGunu> &cevap() const { return cevap_; }
  const std::optional<QString> &gosterilenGun() const { return gun_; }
  bool acik() const { return acik_; }
  bool mesgul() const { return mesgul_; }
  QString hata() const { return hata_; }
  bool formAcik() const { return bool(form_); }

 private:
  friend class TstGorevListesi;
  friend struct bilesenler::Yazim;
  // One open template form: its plain values and its three text editors.
  struct Form {
    std::optional<qint64> id;
    QString tur = QStringLiteral("temizlik");
    bool aralik = false;
    int aralikSaat = 2;
    QString bas = QStringLiteral("08:00");
    QString bit = QStringLiteral("22:00");
    QSet<int> gunler;
    bool aktif = true;
    QPointer<QLineEdit> ad, alan, saatler;
  };

  QCoro::Task<> oku();
  QCoro::Task<bool> cagir(ekip_arka::GorevIslemi islem, Json argumanlar);
  void formAc(std::unique_ptr<Form> f);
  void formKapat();
  void birak(std::unique_ptr<Form> f);
  std::unique_ptr<Form> yeniForm(const ekip_arka::GorevSablonu *sablon);
  QCoro::Task<> kaydet();
  QCoro::Task<> sil(ekip_arka::GorevSablonu sablon);
  QCoro::Task<> fotoAc(qint64 isaret);
  QCoro::Task<> gunSec(QString bugun);
  void bugunuGoster();
  void ciz();
  QWidget *baslik(QWidget *ust);
  QWidget *sablonSatiri(const ekip_arka::GorevSablonu &s, QWidget *ust);
  QWidget *formKutusu(QWidget *ust);
  QWidget *gunTablosu(const QList<ekip_arka::GunGorevi> &gorevler, QWidget *ust);
  void kaydetDurumu();

  QString kod_;
  std::optional<ekip_arka::GorevGunu> cevap_;
  bool acik_ = false;
  bool mesgul_ = false;
  std::optional<QString> gun_;
  std::unique_ptr<Form> form_;
  int formSayaci_ = 0;
  QString hata_;
  QTimer *zaman_ = nullptr;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> govde_;
  QPointer<QPushButton> kaydetDugmesi_;
};
