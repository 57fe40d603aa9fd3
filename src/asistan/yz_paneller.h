// Reply panels of the chat: what the AI may see beyond the basic summaries,
// the rules the business gave it, and the business's sections with their
// setup progress.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "asistan/asistan_arka.h"
#include "asistan/yz_parcalar.h"
#include "platform/json.h"

namespace bilesenler {
class Arkada;
}

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace yz_paneller {
// A sharing choice: "gelistirme" is on unless false, the others only when true.
bool paylasimAcik(const Json &paylasim, const QString &anahtar);
// The required setup steps of a section and how many of them are done.
QPair<int, int> kurulum(const asistan_arka::Bolum &bolum);
}  // namespace yz_paneller

class YzPaylasimSecimi : public YzKutu {
  Q_OBJECT
 public:
  using Degisti = std::function<void(Json)>;
  YzPaylasimSecimi(QString kod, Json paylasim, Degisti degisti, QWidget *ust = nullptr);
  void paylasimAyarla(const Json &paylasim);
  QCoro::Task<> sec(QString anahtar, bool deger);
  bool mesgul() const { return mesgul_; }
  const QString &hata() const { return hata_; }
  QCheckBox *kutu(const QString &anahtar) const;

 private:
  void ciz();
  QString kod_;
  Json paylasim_;
  Degisti degisti_;
  bool mesgul_ = false;
  QString hata_;
  QList<QCheckBox *> kutular_;
  QList<QWidget *> satirlar_;
  QLabel *hataEtiketi_ = nullptr;
};

class YzFirmaKurallari : public YzKutu {
  Q_OBJECT
 public:
  explicit YzFirmaKurallari(QString kod, QWidget *ust = nullptr);
  // Reads the rules (again: a new message may have saved one).
  QCoro::Task<> oku();
  QCoro::Task<> kaldir(Json kural);
  const std::optional<QList<asistan_arka::FirmaKurali>> &kurallar() const { return kurallar_; }

 Q_SIGNALS:
  void okundu();

 private:
  void ciz();
  QString kod_;
  std::optional<QList<asistan_arka::FirmaKurali>> kurallar_;
  // The reads' runner: only the latest read is shown.
  bilesenler::Arkada *okumalar_ = nullptr;
  QLabel *bos_ = nullptr;
  QVBoxLayout *satirlar_ = nullptr;
};

class YzBolumlerOzeti : public QWidget {
  Q_OBJECT
 public:
  explicit YzBolumlerOzeti(QString kod, QWidget *ust = nullptr);
  QCoro::Task<> oku();
  const std::optional<QList<asistan_arka::Bolum>> &bolumler() const { return bolumler_; }

 Q_SIGNALS:
  void okundu();

 private:
  void ciz();
  QString kod_;
  std::optional<QList<asistan_arka::Bolum>> bolumler_;
  QVBoxLayout *duzen_ = nullptr;
};
