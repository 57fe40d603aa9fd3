// The in-app guide's text format: one plain-text file of topics ("# "), their
// business kinds ("@"), sub-headings ("## ") and marked rows, and the folding
// the guide's search compares with. Both functions are pure.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace isletme_ayar_rehber {

struct Satir {
  QString metin;
  QString tur;  // "alt", "metin", "arti", "eksi", "uyari", "nerede", "yok"
  bool operator==(const Satir &) const = default;
};

struct Konu {
  QString baslik;
  QList<Satir> satirlar;
  QStringList turler{QStringLiteral("hepsi")};
  bool operator==(const Konu &) const = default;
};

// The topics of the whole file, in file order. The first line is dropped;
// every other line is trimmed, then read by the first rule that fits: empty
// and "//" lines are skipped, "## " adds a sub-heading to the last topic,
// "# " starts a topic, "@" right after a topic's title sets its kinds, lines
// before the first topic are lost, "+ - ! > ?" mark a row, anything else is
// a plain row. Never fails on content.
QList<Konu> _ayristir(const QString &metin);

// Turkish capitals to their lower case (I to ı, İ to i), lower case, then the
// Turkish and circumflexed letters to plain ones: "İADE" and "iade" fold alike.
QString _sade(const QString &metin);

}  // namespace isletme_ayar_rehber

#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>
#include <optional>

#include "platform/json.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace isletme_ayar_rehber {
// Tests: the time limit of the guide's fetch (20 s for the connection and
// for the answer's headers each).
void zamanAsimiAyarla(int ms);
// The display name of a business kind ("restoran" → "Restoran / kafe"); the
// code itself when unknown.
QString turAdi(const QString &kod);
}  // namespace isletme_ayar_rehber

// The in-app guide: the platform's guide text as numbered, collapsible
// topics for this business's kind or all kinds, a search, votes for what is
// not there yet, free suggestions with their answers, and the tutorial's
// buttons. Every text of the guide is shown as plain text.
class UygulamaRehberiKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit UygulamaRehberiKutusu(QString kod, QWidget *ust = nullptr);

  QCoro::Task<> _rehberiOku();
  QCoro::Task<> _onerileriOku();
  QCoro::Task<> _oner(QString metin, std::optional<QString> konu);
  QCoro::Task<> _geriAl(Json id);
  QCoro::Task<> _tanitimlariGoster();
  void ara(const QString &metin);
  void butunTurler(bool hepsi);
  void konuAcKapa(const QString &baslik);

  // The topics shown now: their titles, and the matching rows of each.
  struct Gosterilen {
    const isletme_ayar_rehber::Konu *b = nullptr;
    QSet<int> eslesen;
  };
  QList<Gosterilen> gosterilenler() const;
  bool benim(const isletme_ayar_rehber::Konu &k) const;

  const std::optional<QList<isletme_ayar_rehber::Konu>> &konular() const { return konular_; }
  QString yuklemeHatasi() const { return yuklemeHatasi_; }
  QString isletmeTuru() const { return tur_; }
  const QList<Json> &oneriler() const { return oneriler_; }
  QString oneriMesaji() const { return oneriMesaji_; }
  QString ogreticiMesaji() const { return ogreticiMesaji_; }
  QLineEdit *aramaAlani() const { return ara_; }
  QPlainTextEdit *oneriAlani() const { return oneri_; }

 private:
  QCoro::Task<> turuOku();
  void ciz();
  void konulariCiz();
  void onerileriCiz();
  QWidget *satirCiz(const isletme_ayar_rehber::Satir &s, bool eslesti, QWidget *ust);

  QString kod_;
  std::optional<QList<isletme_ayar_rehber::Konu>> konular_;
  QString yuklemeHatasi_;
  QString tur_;
  bool hepsi_ = false;
  QSet<QString> acik_;
  QString ogreticiMesaji_;
  QList<Json> oneriler_;
  QString oneriMesaji_;
  QLineEdit *ara_ = nullptr;
  QPushButton *benimDugme_ = nullptr;
  QPushButton *hepsiDugme_ = nullptr;
  QLabel *turRozeti_ = nullptr;
  QVBoxLayout *konuDuzeni_ = nullptr;
  QWidget *oneriKutusu_ = nullptr;
  QPlainTextEdit *oneri_ = nullptr;
  QPushButton *gonder_ = nullptr;
  QLabel *oneriMesajEtiketi_ = nullptr;
  QVBoxLayout *oneriListesi_ = nullptr;
  QLabel *ogreticiEtiketi_ = nullptr;
};
