// "Sorun bildir": a short description of a problem sent to the platform, and
// the version of this program (asked once per run, whatever box asks).
//
// `SorunBildirKutusu`; `isletme_ayar_sorun::surum` asks "uygulama_surumu" once
// per run with the build setting `VELNORA_UYGULAMA_PAKETI` (the environment
// variable of that name overrides it); later boxes share the answer, a failed
// one too.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace isletme_ayar_sorun {
// The version text of this run: "v" + the backend's "surumAdi", or empty.
// The first caller asks "uygulama_surumu"; every later one shares that
// answer, also a failed one (it is not asked again in this run).
QCoro::Task<QString> surum();
// Tests: forget the answer of this run.
void _surumuUnut();
// How often the version was asked in this run (tests).
int _surumSorulma();
}  // namespace isletme_ayar_sorun

class SorunBildirKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit SorunBildirKutusu(QString kod, QWidget *ust = nullptr);
  QCoro::Task<> _gonder();
  void ac(bool acik);

  bool acik() const { return acik_; }
  QString durum() const { return durum_; }
  QString surum() const { return surum_; }
  QPlainTextEdit *aciklama() const { return aciklama_; }
  // What a long press on the version line does.
  void surumuKopyala();

 protected:
  bool eventFilter(QObject *nesne, QEvent *olay) override;

 private:
  QCoro::Task<> surumOku();
  void ciz();
  QString kod_;
  bool acik_ = false;
  QString durum_;
  QString surum_;
  QWidget *form_ = nullptr;
  QPlainTextEdit *aciklama_ = nullptr;
  QLabel *durumEtiketi_ = nullptr;
  QLabel *surumEtiketi_ = nullptr;
};
