// The settings page: every settings box of the business and of this computer
// under ten tabs, a search that finds a box by keywords, and the jump to a
// box on request of other pages.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <chrono>
#include <optional>

#include "ortak/ogeler/ayar_capasi.h"
#include "veri/gozlenen.h"
#include "veri/isletme.h"

class QBoxLayout;
class QFrame;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace ayarlar {

struct Sekme {
  QString ad;
  QString anahtar;
};
const QList<Sekme> &sekmeler();
QString sekmeAdi(const QString &anahtar);

struct AramaGirdisi {
  QString anahtarlar;
  QString baslik;
  QString hedef;
  QString sekme;
};
const QList<AramaGirdisi> &aramaTablosu();

// The text folded for searching: Turkish I's to "i", lower case, and the
// Turkish and circumflexed letters to their plain letter.
QString _sade(const QString &metin);

// The box an anchor leads to ("calisma-alani" → "calisma-alani-kutusu").
QString _takmaAd(const QString &capa);

// Tests: how long a highlight stays (2 s) and how long the scroll takes.
void vurguSuresiAyarla(std::chrono::milliseconds sure);
void kaydirmaSuresiAyarla(std::chrono::milliseconds sure);

}  // namespace ayarlar

// The event-sound settings of this computer, and nothing else; the settings
// page and the main panel's "Bu bilgisayar" dialog both show it.
class BildirimSesleriKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit BildirimSesleriKutusu(QWidget *ust = nullptr);
};

class AyarlarSayfasi : public QWidget {
  Q_OBJECT
 public:
  explicit AyarlarSayfasi(Isletme isletme, QWidget *ust = nullptr);
  ~AyarlarSayfasi() override;

  // Search results for the field's text now.
  QList<ayarlar::AramaGirdisi> _bulunan() const;
  void _sekmeSec(const QString &anahtar);
  void _kutuyuAc(QString capa, const QString &sekme, bool vurgula = true);
  void _capayaGit();

  QString gecerliSekme() const { return sekme_; }
  const QSet<QString> &acilanSekmeler() const { return acilan_; }
  std::optional<QString> vurgulanan() const { return vurgu_; }
  QLineEdit *araKutusu() const { return ara_; }
  QFrame *sonucListesi() const { return sonuclar_; }
  QScrollArea *icerik() const { return alan_; }
  // The box of an anchor when it is placed, else nothing.
  QWidget *kutu(const QString &capa) const { return kutular_.value(capa); }
  bool kuryeOzellikleri() const { return kurye_; }
  bool apiKanali() const { return api_; }

 Q_SIGNALS:
  // After the content scrolled to a box.
  void kaydirildi(const QString &capa);

 protected:
  bool eventFilter(QObject *nesne, QEvent *olay) override;
  void showEvent(QShowEvent *olay) override;
  void resizeEvent(QResizeEvent *olay) override;

 private:
  struct Kutu {
    QString capa;
    QString sekme;
  };
  bool _kosul(const QString &capa) const;
  // The component of one box, by its anchor: the one place where the
  // boxes of the other areas are plugged in.
  QWidget *kutuOlustur(const QString &capa);
  QWidget *_bilesen(const QString &capa);
  void _kutulariKur();
  void _sekmeleriCiz();
  void _sonuclariCiz();
  void _vurguCiz();
  // The flags that pick the boxes, each read once: the courier section's
  // (the business profile), the API channel's (the channels) and the
  // headquarters' restrictions.
  enum class Bayrak { kurye, api, kisit };
  QCoro::Task<> _bayrakOku(Bayrak bayrak);
  QCoro::Task<> _merkezOku();

  Isletme isletme_;
  QString sekme_ = QStringLiteral("isletme");
  QSet<QString> acilan_{QStringLiteral("isletme")};
  std::optional<QString> vurgu_;
  bool kurye_ = true, api_ = false, merkezde_ = false, kisitli_ = false;
  bool ilkKare_ = false;
  QLineEdit *ara_ = nullptr;
  QFrame *sonuclar_ = nullptr;
  QWidget *sekmeKutusu_ = nullptr;
  QScrollArea *sekmeKaydirma_ = nullptr;
  QBoxLayout *sekmeDuzeni_ = nullptr;
  QMap<QString, QPushButton *> sekmeDugmeleri_;
  QScrollArea *alan_ = nullptr;
  QVBoxLayout *kutuDuzeni_ = nullptr;
  QWidget *guvenlikSatiri_ = nullptr;
  QMap<QString, QWidget *> kutular_;
  QList<Kutu> plan_;
  bool genis_ = true;
};
