// The employee form: it edits a copy of an employee record (name, phone,
// identity number, kind of work, pay, way of working, dates, the weekly
// program and notes) and hands the record to save to its host, which saves it. Also the
// staff text helpers that the staff screens share.
#pragma once
#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "ekip/ekip_arka.h"
#include "ortak/ekip/ekip_ortak.h"
#include "platform/json.h"

class AlanDenetimi;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace calisanlar {

// The local clock time of an instant (epoch ms, whole part used): "09:05".
QString saat(double ms);

// The seven day names of a weekly program, Monday first.
const QStringList &gunAdlari();

// The amount field read as the record stores it, the Turkish way or plainly
// ("1.250,50", "12.5"); a whole value as a JSON integer; 0 when empty or
// unreadable.
Json ucretOku(const QString &metin);

}  // namespace calisanlar

class CalisanFormu : public QWidget {
  Q_OBJECT
 public:
  using Kaydet = std::function<void(Json kayit, std::optional<QString> bolum)>;
  using Ayril = std::function<QCoro::Task<>(std::optional<QString> tarih)>;

  CalisanFormu(ekip_arka::Calisan kayit, QStringList turler, ekip_ortak::BolumAdlari bolumler,
               std::function<void()> iptal, Kaydet kaydet, Ayril ayril, QWidget *ust = nullptr);

  // The host's save is running: "Kaydet" waits.
  void mesgulAyarla(bool mesgul);
  bool ikiSutunlu() const { return ikiSutun_; }

 protected:
  void resizeEvent(QResizeEvent *olay) override;

 private:
  friend class TstCalisanFormu;
  friend class TstCalisanlar;
  void ciz();
  QList<QWidget *> alanlariKur(QWidget *g);
  QWidget *turAlaniKur(QWidget *g);
  void izgarayaYerlestir(QVBoxLayout *d, const QList<QWidget *> &l);
  QWidget *gunSatiri(const QString &gunAdi, QWidget *g);
  QWidget *dugmeCubugu(bool kayitli, QWidget *g);
  QWidget *etiketli(const QString &etiket, QWidget *girdi, QWidget *ust);
  QComboBox *secim(const QList<QPair<QString, QString>> &secenekler, const QString &deger, bool uyarili,
                   std::function<void(QString)> secildi, QWidget *ust);
  QPushButton *tarihAlani(QString *deger, bool uyarili, QWidget *ust);
  QCoro::Task<> tarihSec(QString *deger);
  void gunDegistir(const QString &gun, bool isaretli);
  void kaydetBas();
  QCoro::Task<> ayrildiBas();

  ekip_arka::Calisan kayit_;
  QStringList turler_;
  ekip_ortak::BolumAdlari bolumler_;
  std::function<void()> iptal_;
  Kaydet kaydet_;
  Ayril ayril_;

  QLineEdit *ad_ = nullptr;
  QLineEdit *tel_ = nullptr;
  QLineEdit *tc_ = nullptr;
  QLineEdit *ucret_ = nullptr;
  QLineEdit *not_ = nullptr;
  QLineEdit *tur_ = nullptr;
  AlanDenetimi *denetim_ = nullptr;
  bool yeniTur_ = false;
  QString secTur_;
  QString ucretTuru_;
  QString calisma_, sigorta_, iseBaslama_;
  QMap<QString, ekip_arka::GunSaatleri> program_;
  QString yeniTurBolumu_ = QStringLiteral("salon");
  QString ayrilmaTarihi_;
  bool mesgul_ = false;
  bool ikiSutun_ = false;

  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> govde_;
  QPushButton *kaydetDugmesi_ = nullptr;
};
