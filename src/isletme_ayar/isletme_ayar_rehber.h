// The in-app guide's text format: one plain-text file of topics ("# "), their
// business kinds ("@"), sub-headings ("## ") and marked rows, and the folding
// the guide's search compares with. Both functions are pure.
//
// The guide's line format `_ayristir` and search folding `_sade` (pure), and
// `UygulamaRehberiKutusu`: the text from the web site through `duz_istemci` (20
// s for the connection and for the headers, `zamanAsimiAyarla` for tests;
// strict UTF-8; any other status fails), shown as plain text only. Bringing
// back the section introductions reports a failed "ogretici_isaretle" with its
// text (`ogretici::ogreticiIsaretiniKaldir` lets the failure through) instead
// of announcing success. The shown topics are one list: `RehberModeli` (a line
// per topic header and, while open, per row), `RehberListesi` (a `TamBoyListe`
// of `ortak/ogeler/tam_boy_liste.h`: a `QListView` as tall as its lines, so the page
// scrolls it, measured again on a width change; a press on a header opens or
// closes, on the painted "Bunu istiyorum" votes) and `RehberCizici` (paints the
// cards; a line's layout and its texts' `QStaticText` are worked out once per
// width and font and kept). The titles and rows are folded once when the guide
// arrives, so a keystroke only compares; the same lines with new marks repaint
// only the stretch that changed and are not measured again; new lines' height
// is taken up the page's layouts at once (`sendPostedEvents` of the layout
// requests), so the page is laid out and painted once. The box's card is the
// settings card `GolgeliKart` (16 inside, corners of 16), which paints only
// what is exposed: a shadow effect over a card as tall as the list rendered and
// blurred the whole card on every repaint. A vote or a suggestion on its way
// (`oneriliyor`) holds the vote buttons, "Öneriyi gönder" and "geri al".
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

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QSet>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "ortak/ogeler/tam_boy_liste.h"
#include "platform/json.h"

class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class UygulamaRehberiKutusu;

namespace isletme_ayar_rehber {
// Tests: the time limit of the guide's fetch (20 s for the connection and
// for the answer's headers each).
void zamanAsimiAyarla(int ms);
// The display name of a business kind ("restoran" → "Restoran / kafe"); the
// code itself when unknown.
QString turAdi(const QString &kod);
// A row box: `kutu` with corners of `yaricap`, filled with `zemin` and
// bordered `kalinlik` wide in `kenar` inside it (either may be invalid), over
// the list's own opaque background `arka`; the same pixels as the
// antialiased rounded rectangle, mostly from a picture kept per look.
void _kutuCiz(QPainter *p, const QRect &kutu, const QColor &zemin, const QColor &kenar, int kalinlik,
              qreal yaricap, const QColor &arka);
}  // namespace isletme_ayar_rehber

// The lines of the shown topics, one list for the whole guide: a topic's
// header (`satir` -1) and, while the topic is open, each of its rows. The
// box fills it on every change of the search, the kind switch or an open
// topic; the texts come from the box's topics.
class RehberModeli : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Rol {
    TurRol = Qt::UserRole + 1,  // "baslik" for a header, else the row's kind
    SiraRol,                    // a header's position in the shown list, from 1
    AcikRol,                    // a header whose topic is open
    BaskaTurRol,                // a header of a topic for another kind of business
    EslestiRol,                 // a row that matches the search (never an "alt" row)
    OyRol,                      // a "yok" row: "İstediniz · …" when voted for, else empty
    SonRol,                     // the topic's last line
  };
  struct Oge {
    int konu = 0;
    int satir = -1;
    int sira = 0;
    bool acik = false;
    bool son = false;
    bool eslesti = false;
  };

  explicit RehberModeli(const UygulamaRehberiKutusu *kutu, QObject *ust = nullptr);
  int rowCount(const QModelIndex &ust = QModelIndex()) const override;
  QVariant data(const QModelIndex &i, int rol) const override;
  const Oge &oge(int satir) const { return ogeler_[size_t(satir)]; }
  const isletme_ayar_rehber::Konu &konu(int satir) const;
  QString oy(int satir) const;
  bool baskaTur(int satir) const;
  // A vote on its way: the vote buttons wait.
  bool bekliyor() const;
  // Takes the new lines; the same lines with new numbers or marks only
  // repaint those that changed, other lines (or `yeniden`) lay the list out
  // again: then it answers true.
  bool degistir(std::vector<Oge> ogeler, bool yeniden);

 private:
  const UygulamaRehberiKutusu *kutu_;
  std::vector<Oge> ogeler_;
};

// Paints the guide's lines as the topic cards and their rows. A line's
// layout (its height and where its parts lie) is worked out once per width
// and font and kept, so a keystroke that shows the same rows, a relayout of
// the list and a repaint only look it up.
class RehberCizici : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // Where the parts of a line lie: `yukseklik` is the content's height.
  struct Yer {
    int yukseklik = 0;
    QRect sira, baslik, cip, ok;     // a header
    QRect kutu, isaret, metin, sag;  // a row: its box, sign or chip, text, button or vote
  };
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override;
  QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override;
  // Where the "Bunu istiyorum" button of a "yok" row lies within `satir`
  // (the line's rectangle); empty when the row shows its vote instead.
  QRect dugmeAlani(const QRect &satir, const QModelIndex &i, const QFont &f) const;
  void unut() const { olculer_.clear(); }

 private:
  struct Olcu {
    int genislik = 0;
    QString oy;
    bool baska = false;
    QFont yazi;
    Yer yer;  // with the content's top left corner at (0, 0)
    // The line's main text (a title or a row's text) and its sign or vote,
    // laid out once and drawn again from their glyphs.
    QStaticText metin, yan;
  };
  // What is kept of line `i` `genislik` wide, worked out again when it no
  // longer fits; valid until the next call.
  Olcu &olcu(const QModelIndex &i, int genislik, const QFont &f) const;
  mutable QHash<quint64, Olcu> olculer_;
};

// The view of the guide's lines: as tall as its lines, so the settings page
// scrolls them with the rest of the box. A press on a header opens or
// closes the topic, on "Bunu istiyorum" votes; Space and Enter do the same
// for the current line.
class RehberListesi : public TamBoyListe {
  Q_OBJECT
 public:
  explicit RehberListesi(QWidget *ust = nullptr);
  RehberCizici *cizici() const { return cizici_; }
  std::function<void(const QModelIndex &)> basligaBasildi;
  std::function<void(const QModelIndex &)> oylandi;

 protected:
  void mouseReleaseEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

 private:
  bool dugmede(const QModelIndex &i, const QPoint &p) const;
  RehberCizici *cizici_ = nullptr;
};

// The in-app guide: the platform's guide text as numbered, collapsible
// topics for this business's kind or all kinds, a search, votes for what is
// not there yet, free suggestions with their answers, and the tutorial's
// buttons. Every text of the guide is shown as plain text.
class UygulamaRehberiKutusu : public QWidget {
  Q_OBJECT
 public:
  using Oneri = isletme_ayar_arka::OzellikOnerisi;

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
  const QList<Oneri> &oneriler() const { return oneriler_; }
  QString oneriMesaji() const { return oneriMesaji_; }
  QString ogreticiMesaji() const { return ogreticiMesaji_; }
  QLineEdit *aramaAlani() const { return ara_; }
  QPlainTextEdit *oneriAlani() const { return oneri_; }
  RehberListesi *konuListesi() const { return liste_; }
  RehberModeli *konuModeli() const { return model_; }
  // The latest suggestion voted for this row text, if any.
  const Oneri *oyu(const QString &metin) const;
  // A vote or a suggestion on its way: its buttons wait.
  bool oneriliyor() const { return oneriliyor_; }

 private:
  // A call whose failure the box shows: none when it went through, else the
  // failure's text.
  static QCoro::Task<std::optional<QString>> hatasi(QCoro::Task<> is);
  QWidget *_baslikSatiri();
  QWidget *_aramaSatiri();
  QWidget *_konuAlani();
  QWidget *_oneriAlani();
  QWidget *_ogreticiSatiri();
  QCoro::Task<> turuOku();
  void ciz();
  void konulariCiz(bool yeniden = false);
  void onerileriCiz();

  QString kod_;
  std::optional<QList<isletme_ayar_rehber::Konu>> konular_;
  // The folded titles and row texts of the topics, for the search.
  QList<QStringList> sadeler_;
  QHash<QString, Oneri> oylar_;
  bool oneriliyor_ = false;
  QString yuklemeHatasi_;
  QString tur_;
  bool hepsi_ = false;
  QSet<QString> acik_;
  QString ogreticiMesaji_;
  QList<Oneri> oneriler_;
  QString oneriMesaji_;
  QLineEdit *ara_ = nullptr;
  QPushButton *benimDugme_ = nullptr;
  QPushButton *hepsiDugme_ = nullptr;
  QLabel *turRozeti_ = nullptr;
  QVBoxLayout *konuDuzeni_ = nullptr;
  QVBoxLayout *bilgiDuzeni_ = nullptr;
  RehberModeli *model_ = nullptr;
  RehberListesi *liste_ = nullptr;
  QWidget *oneriKutusu_ = nullptr;
  QPlainTextEdit *oneri_ = nullptr;
  QPushButton *gonder_ = nullptr;
  QLabel *oneriMesajEtiketi_ = nullptr;
  QVBoxLayout *oneriListesi_ = nullptr;
  QLabel *ogreticiEtiketi_ = nullptr;
};
