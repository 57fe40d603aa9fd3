// The couriers who asked from their phone to join the business, live from
// the tree, each answered from its dialog: hired as insured or
// self-employed, taken on for temporary work, rejected or blocked.
//
// The join requests under the list are `KatilimTalepleri`
// (`kuryeler/katilim_talepleri`): live from `KuryeIslemleri::katilimTalepleri`,
// each answered in `katilim_talepleri::basvuruProfiliAc` with the profile and the
// work history; a self-employed hire sets `kurye_istihdam::acilacakIstihdam`
// and selects the new courier, whose employment panel then opens with its
// contract.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "veri/isletme.h"
#include "veri/kurye_islemleri.h"
#include "veri/paketler_islem.h"

class QVBoxLayout;

namespace katilim_talepleri {
// The label of a kind of work ("garson" → "Garson"); an unknown one unchanged.
QString isEtiketi(const QString &isTuru);
// The second line of a request's row.
QString ikinciSatir(const KatilimTalebi &t);
// The name the questions and messages use: the name, else the phone key.
QString ad(const KatilimTalebi &t);

// Asks for a reason and blocks the courier (phone key `tel`) for good. True
// when the courier was blocked; a reason shorter than 3 characters blocks
// nobody and says nothing.
QCoro::Task<bool> kuryeyiEngelle(QWidget *baglam, QString sahip, QString tel, QString ad);

// Shows an applicant's profile: the title, the caller's action buttons above
// and below the scrolling content, and a close icon. `eylemler` is called
// twice with a function that closes the dialog. Completes when it closes.
using EylemKurucu = std::function<QList<QPushButton *>(std::function<void()> kapat)>;
QCoro::Task<> basvuruProfiliAc(QWidget *baglam, QWidget *icerik, EylemKurucu eylemler);
}  // namespace katilim_talepleri

class KatilimTalepleri : public QWidget {
  Q_OBJECT
 public:
  explicit KatilimTalepleri(const Isletme &isletme, QWidget *ust = nullptr);
  ~KatilimTalepleri() override;

  const QList<KatilimTalebi> &talepler() const { return talepler_; }
  QString mesaj() const { return mesaj_; }
  QString mesgulTel() const { return mesgul_; }

  // The answer buttons of one request; `kapat` closes its dialog.
  QList<QPushButton *> _dugmeler(const KatilimTalebi &t, std::function<void()> kapat);
  QCoro::Task<> _calis(QString tel, std::function<QCoro::Task<>()> is, QString basari);
  QCoro::Task<> ise(KatilimTalebi t, QString tur, std::function<void()> kapat);
  QCoro::Task<> sureli(KatilimTalebi t, std::function<void()> kapat);
  QCoro::Task<> reddet(KatilimTalebi t, std::function<void()> kapat);
  QCoro::Task<> engelle(KatilimTalebi t, std::function<void()> kapat);
  QCoro::Task<> ac(KatilimTalebi t);

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  Isletme isletme_;
  std::unique_ptr<PaketAkisi<QList<KatilimTalebi>>> akis_;
  QList<KatilimTalebi> talepler_;
  QString mesaj_;
  QString mesgul_;
  QVBoxLayout *duzen_ = nullptr;
  QWidget *govde_ = nullptr;
};
