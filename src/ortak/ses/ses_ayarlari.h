// The sound settings of this computer: the volume, the switch that silences
// everything but emergencies, and the sound of each event. The full list sits
// in the business settings (SesAyarlari); working screens carry a bell button
// that opens the units that matter there.
#pragma once
#include <QFrame>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QBoxLayout;

struct SesBirimi {
  QString ad, birim;
};

namespace ses_ayarlari {
const QList<SesBirimi> &sesBirimleri();
}

class SesListesi : public QWidget {
  Q_OBJECT
 public:
  explicit SesListesi(QStringList birimler, QWidget *ust = nullptr);

  QSlider *kaydirici() const { return kaydirici_; }
  QLabel *duzeyEtiketi() const { return duzeyEtiketi_; }
  QCheckBox *kapaliKutusu() const { return kapali_; }
  QLabel *kapaliEtiketi() const { return kapaliEtiketi_; }
  QList<QLabel *> basliklar() const { return basliklar_; }
  // The drop-down and the play button of an event; nothing when not shown.
  QComboBox *secim(const QString &olay) const;
  QPushButton *calDugmesi(const QString &olay) const;
  QWidget *satir(const QString &olay) const;
  std::optional<int> tutulan() const { return tutulan_; }

 protected:
  void showEvent(QShowEvent *olay) override;

 private:
  struct Satir {
    QString olay;
    QWidget *kutu;
    QComboBox *secim;
    QPushButton *cal;
  };
  void ciz();
  void birakildi();
  void kapaliDegistir(bool kapali);
  void secildi(const QString &olay, const QString &sesId);

  QStringList birimler_;
  std::optional<int> tutulan_;
  bool ciziliyor_ = false;  // the redraw sets values: their signals are not the user's
  QSlider *kaydirici_;
  QLabel *duzeyEtiketi_;
  QCheckBox *kapali_;
  QLabel *kapaliEtiketi_;
  QList<QLabel *> basliklar_;
  QList<Satir> satirlar_;
};

// The section of the business settings' notification page.
class SesAyarlari : public QWidget {
  Q_OBJECT
 public:
  explicit SesAyarlari(QWidget *ust = nullptr);
  SesListesi *liste() const { return liste_; }

 private:
  SesListesi *liste_;
};

// The dialog both bells open: "Bu cihazın sesleri" with a "Kapat" button and
// a scrollable list of the bell's units, 416 wide.
void sesPenceresiAc(QWidget *baglam, const QStringList &birimler);

class BirimSesDugmesi : public QToolButton {
  Q_OBJECT
 public:
  BirimSesDugmesi(QStringList birimler, int boyut = 44, QWidget *ust = nullptr);
  QStringList birimler() const { return birimler_; }

 private:
  QStringList birimler_;
};

class KasaSesDugmesi : public QPushButton {
  Q_OBJECT
 public:
  KasaSesDugmesi(QStringList birimler, int yukseklik = 56, std::optional<int> genislik = std::nullopt,
                 QWidget *ust = nullptr);
  QStringList birimler() const { return birimler_; }

 private:
  QStringList birimler_;
};
