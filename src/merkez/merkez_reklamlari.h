// The advertisement boards of the headquarters (MerkezReklamlari): a form
// that composes an advertisement for the businesses' customer screens with a
// live preview and publishes it, and the list of the headquarters'
// advertisements with their state, stop or publish again, and delete. Every
// write answers the new list.
#pragma once
#include <QColor>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "merkez/merkez_arka.h"
#include "merkez/merkez_isleri.h"
#include "platform/json.h"

class AlanDenetimi;
class QFrame;
class QLineEdit;

namespace merkez_isleri {
// "#rrggbb" as a colour: the first "#" removed, "FF" put in front, read as
// hex (its low 32 bits ARGB); the opaque advertisement teal when it does not
// read.
QColor _renk(const QString &metin);
// The display time from its box: a whole number limited to 3..60, 3 when it
// does not read.
int _saniye(const QString &metin);
// The state text of a listed advertisement on `bugun` (a day key).
QString reklamDurumu(const merkez_arka::Reklam &reklam, const QString &bugun);
}  // namespace merkez_isleri

class MerkezReklamlari : public QWidget {
  Q_OBJECT
 public:
  explicit MerkezReklamlari(QWidget *ust = nullptr);
  QCoro::Task<> _kaydet();
  QCoro::Task<> _degis(merkez_arka::Reklam reklam, bool aktif);
  QCoro::Task<> _sil(Json kimlik);
  bool yayinlanabilir() const;

  // The form, for tests and the controls.
  QLineEdit *baslikAlani() const { return baslik_; }
  QLineEdit *metinAlani() const { return metin_; }
  QLineEdit *resimAlani() const { return resim_; }
  QLineEdit *sureAlani() const { return sure_; }
  void renkSec(const QString &r);
  void gunAyarla(const QString &baslangic, const QString &bitis);
  void ekranDegistir(const QString &ekran);
  void hedefAyarla(merkez_isleri::Hedefler h);
  const QString &bugun() const { return bugun_; }
  const QString &renk() const { return renk_; }
  const QStringList &ekranlar() const { return ekranlar_; }
  const std::optional<QList<merkez_arka::Reklam>> &liste() const { return liste_; }
  const QString &hata() const { return hata_; }

 private:
  friend struct bilesenler::Yazim;
  friend struct merkez_isleri::ListeCagrisi;
  QCoro::Task<bool> _yap(QCoro::Task<QList<merkez_arka::Reklam>> is);
  // The list's read.
  void oku();
  void ciz();
  // The parts of the drawing: the form and its rows, the preview, the list
  // and one advertisement's row.
  QWidget *formCiz(const Json &durum);
  QWidget *adRenkSatiri(QWidget *f);
  QWidget *resimGunSatiri(QWidget *f);
  QWidget *ekranSatiri(QWidget *f);
  QFrame *onizleme(QWidget *f);
  // The picture field marked wrong while its address cannot be shown.
  void resimIsareti();
  // A typed letter shown in the preview and the publish button, in place.
  void yaziDegisti();
  QWidget *listeCiz();
  QWidget *reklamSatiri(const merkez_arka::Reklam &r);
  QString bugun_;
  std::optional<QList<merkez_arka::Reklam>> liste_;
  QLineEdit *baslik_ = nullptr;
  QLineEdit *metin_ = nullptr;
  QLineEdit *resim_ = nullptr;
  QLineEdit *sure_ = nullptr;
  // The seconds an ad stays on a screen: 3 to 60, said beside the field.
  AlanDenetimi *denetim_ = nullptr;
  QString renk_;
  QString baslangic_, bitis_;
  QStringList ekranlar_{"pano", "kiosk"};
  merkez_isleri::Hedefler hedefler_;
  QString hata_;
  QWidget *govde_ = nullptr;
};
