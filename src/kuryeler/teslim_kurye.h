// A courier's profile as the courier entered it in the courier app: the card
// `KuryeProfili` and the dialog that holds it (`teslim_kurye::kuryeProfiliAc`).
// The copy kept on this computer shows at once; the fresh copy replaces it
// when the backend answers.
#pragma once
#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "kuryeler/kuryeler_arka.h"
#include "platform/json.h"

class QVBoxLayout;

namespace teslim_kurye {

// Opens the profile dialog over the window of `ekran`: the title (the
// courier's name) with a close button and the card for the phone. Completes
// when the dialog closes.
QCoro::Task<> kuryeProfiliAc(QWidget *ekran, QString tel, QString baslik);

// The IBAN in groups of four characters from the left, joined by blanks.
QString ibanMetni(const QString &iban);
// The non-empty ones of the name, the relation and the phone, joined by " · ";
// the same of a contact map as stored.
QString acilDurumMetni(const kuryeler_arka::kurye_profili::AcilDurum &acil);
QString acilDurumMetni(const Json &acil);

// The validity text of a document's expiry: nothing when the value is not a
// number; else " · geçerlilik " and the date, with the days left below 0
// " (süresi dolmuş)" (an error), from 0 to 30 " (N gün kaldı)" (a notice).
struct Gecerlilik {
  enum class Tur { Normal, Uyari, Hata };
  QString metin;
  Tur tur = Tur::Normal;
};
std::optional<Gecerlilik> gecerlilik(std::optional<double> bitisMs, qint64 simdiMs);
// The same of an expiry value as stored (only a number is one).
std::optional<Gecerlilik> gecerlilik(const Json &bitis, qint64 simdiMs);

// One document line of the card (kinds "ehliyet", "src", "ikametgah").
struct BelgeSatiri {
  QString tur;
  QString ad;                   // "Ehliyet", "SRC belgesi", "İkametgah"
  bool var = false;             // present
  QString sinif;                // the licence class, for "ehliyet"
  std::optional<double> bitis;  // the expiry in epoch ms; nothing when none
  bool gorselVar = false;       // the profile has an image of the kind
};
QList<BelgeSatiri> belgeSatirlari(const kuryeler_arka::kurye_profili::Kayit &profil);
// The rows of a profile map as stored.
QList<BelgeSatiri> belgeSatirlari(const Json &profil);
// The display name of a document kind; the kind itself when unknown.
QString belgeAdi(const QString &tur);

// Tests: the clock of the validity texts (epoch ms); empty for the system's.
void saatAyarla(std::function<qint64()> saat);

}  // namespace teslim_kurye

class KuryeProfili : public QWidget {
  Q_OBJECT
 public:
  explicit KuryeProfili(QString tel, QWidget *ust = nullptr);

  const std::optional<kuryeler_arka::kurye_profili::Kayit> &profil() const { return profil_; }
  bool yuklendi() const { return yuklendi_; }
  QString hata() const { return hata_; }
  const QImage &foto() const { return foto_; }
  // Opens the image of a document kind in the viewer once it arrives.
  QCoro::Task<> gorselAc(QString tur);

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> onbellekOku();
  QCoro::Task<> tazeOku();
  QCoro::Task<> fotoOku();
  void ciz();
  void ustSatir(QVBoxLayout *v, const kuryeler_arka::kurye_profili::Kayit &p);
  void bilgiAlanlari(QVBoxLayout *v, const kuryeler_arka::kurye_profili::Kayit &p);
  QWidget *belgelerKutusu(const kuryeler_arka::kurye_profili::Kayit &p);

  QString tel_;
  std::optional<kuryeler_arka::kurye_profili::Kayit> profil_;
  bool yuklendi_ = false;
  QString hata_;
  QImage foto_;
  QVBoxLayout *duzen_ = nullptr;
  QWidget *icerik_ = nullptr;
};
