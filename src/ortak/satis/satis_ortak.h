// What the sales screens share: whether a payment goes through the card
// terminal and the terminal confirmation itself, the example texts of the
// inputs, product emoji, picture addresses and the photo picker, the business
// profile read once per business, error texts without their area code, and
// the small elements of the web-shop cards (label, button, status line,
// choice pill, framed box, white card, badge).
//
// `satis_ortak::jsonEsit` is the JSON-text equality (key order counts, 5 is
// not 5.0) of the storefront panel's draft test, in `ortak` so
// that the assistant's panel can use it too. The storefront's public address is
// built once, `satis_adresleri::vitrinAdresi`. `urunSimgesi` is a third matcher
// of the 48 rules of `ogeler/urun_simgesi`: both sides simply case-folded ("İ"
// and "ı" fold only to themselves), "\b" by ASCII word characters, "\s" as the
// rules' white space, "$" only at the very end. `fotografSecKucult` takes its
// file chooser and JPEG encoder from setters (tests). Colours of the cards are
// theme roles; the draft's ten swatch values live in `tema/site_renkleri.h`.
//
// Layout: the cards stand in `BeyazKart`/`CerceveKutu` columns and
// `ogeler::AkisDuzeni` rows. A layout aligned to the top gives a wrapped text
// the height of its preferred width, not of the width it gets, so the cards'
// columns carry no alignment of their own (`satis_ortak::SutunDuzeni` keeps
// them at the top by giving the column its height for its width); `AkisDuzeni`
// gives an item wider than a line the whole line and, for a wrapped text, its
// height there.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

#include "ortak/ogeler/rol.h"
#include "platform/json.h"
#include "tema/tema.h"

class QImage;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace satis_ortak {

// True for a card kind ("kart", "card", "pos", the meal cards ...) that is not
// paid another way (a name beginning with "online", or naming a transfer, an
// account, cash or credit); letter case ignored.
bool kartliOdeme(const QString &odeme);

// Before a card payment is recorded the cashier runs the amount on the card
// terminal and confirms it by hand: a dialog that a tap outside does not
// close. True for "Kart onaylandı"; true at once for any other kind and for
// an amount of 0 or less.
QCoro::Task<bool> posCek(QWidget *baglam, QString odeme, double tutar);
// The dialog's first line (tests).
QString posMetni(const QString &odeme);

// A plain-text label of the web-shop screens in a role, wrapped; `olcu` is
// its own sheet for sizes ("font-size:12px;").
QLabel *satisYazisi(const QString &metin, QWidget *ust, ogeler::Rol rol = ogeler::Rol::metin,
                    const QString &olcu = QString());

// A button of the web-shop screens named `ad`, with the hand cursor, in a
// role and with `olcu` its own sheet when given.
QPushButton *satisDugmesi(const QString &etiket, ogeler::Rol rol, QWidget *ust, const QString &ad,
                          const QString &olcu = QString());

// One status line under a form: the text in red with `hata`, else in green;
// hidden for an empty text. Named "mesajSatiri".
QLabel *mesajSatiri(const QString &metin, bool hata = false, QWidget *ust = nullptr);

// The example of `tur` ("kategori", "icerik", "ekstra", "istasyon",
// "kampanya") for the business kind: its own entry; else, for a shelf kind,
// the "raf" entry; else the "genel" entry. The empty text for a kind that has
// none.
QString ornek(const std::optional<QString> &profil, const QString &tur);

// Two JSON values are the same when their texts (json::yaz) are: keys count
// in the order received, and 5 differs from 5.0. The site drafts compare so.
bool jsonEsit(const Json &a, const Json &b);

// The shelf-shop kinds ("market", "toptanci", ...); none for no kind.
bool rafProfiliMi(const std::optional<QString> &profil);

// The emoji of a product: the first of the 48 rules whose pattern is found
// in the name, else in the category, else "🛍️". Letters compare by simple
// case folding ("I" matches "i", "İ" matches neither "i" nor "I", "ı" only
// itself); "\b" is an edge between an ASCII letter, digit or "_" and any
// other character.
QString urunSimgesi(const QString &ad, const QString &kategori = QString());

// The text of a failure for the user: paketler::hataMetni without
// everything up to the first area code URUN, SITE, MASA or AKTAR, its colon
// and the blanks after it (first line only).
QString satisHata(std::exception_ptr hata);
QString satisHataMetni(const QString &metin);

// The business profile, one backend read per business for the whole run
// (callers asking meanwhile share it); nothing for a failed read, which the
// next caller asks again.
QCoro::Task<std::optional<Json>> isProfili(QString kod);

// ----------------------------------------------------------------- photos

// `resim` with its longer side brought down to `n` (a taller picture by its
// height, any other by its width), the aspect kept; one that fits stays.
QImage kucult(const QImage &resim, int n);

// The file chooser (a path, or nothing when cancelled) and the JPEG encoder
// the photo picker uses; tests put their own in place.
using DosyaSecici = std::function<QCoro::Task<std::optional<QString>>(QWidget *)>;
using JpegKodlayici = std::function<QByteArray(const QImage &, int kalite)>;
void dosyaSeciciAyarla(DosyaSecici secici);
void jpegKodlayiciAyarla(JpegKodlayici kodlayici);
// The most bytes a picked photo may keep.
inline constexpr qsizetype enCokFotografBayti = 400000;

// The photo as JPEG of at most 400,000 bytes: shrunk to `enBuyuk` at
// `kalite`, else to three quarters of it at quality 65; fails with "Bir
// fotoğraf seçin." for bytes that are no picture and "Fotoğraf küçültülemedi
// (en çok 400 KB)." when even the second try is too large.
QByteArray fotografKucult(const QByteArray &veri, int enBuyuk, int kalite);
// Opens the file chooser over `baglam` (pictures: jpg, jpeg, png, webp,
// gif), then fotografKucult; nothing when the user cancels.
QCoro::Task<std::optional<QByteArray>> fotografSecKucult(int enBuyuk, int kalite, QWidget *baglam = nullptr);

// ----------------------------------------------------------------- elements

// A pill: the label at 13 px, filled with the brand colour and white text
// when chosen, else white with a light grey outline and dark grey text (the
// strong red of a removal when `tehlike`). Without an action it is inert.
QPushButton *secimHapi(const QString &etiket, bool secili, std::function<void()> dokun, bool tehlike = false,
                       QWidget *ust = nullptr);

// A full-width box with corners of 10, white in a light 1 px border unless
// given another role ("basariKart", "basariCerceveli"), the given spacing on
// every side; its children stand in a left-aligned column (`duzen`).
class CerceveKutu : public QFrame {
  Q_OBJECT
 public:
  explicit CerceveKutu(QWidget *ust = nullptr, ogeler::Rol rol = ogeler::Rol::listeKutusu, int ic = 12);
  QVBoxLayout *duzen() const { return duzen_; }

 private:
  QVBoxLayout *duzen_ = nullptr;
};

// A full-width white card with corners of 12, 16 inside and 14 below; its
// children stand in a left-aligned column (`duzen`). Its surface and soft
// shadow are GolgeliKart's (ortak/ogeler/kart.h), painted the same way.
class BeyazKart : public QFrame {
  Q_OBJECT
 public:
  explicit BeyazKart(QWidget *ust = nullptr);
  QVBoxLayout *duzen() const { return duzen_; }

 protected:
  void paintEvent(QPaintEvent *olay) override;

 private:
  QVBoxLayout *duzen_ = nullptr;
};

}  // namespace satis_ortak
