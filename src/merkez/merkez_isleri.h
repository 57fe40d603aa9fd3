// The headquarters jobs that go to chosen businesses: the target chooser
// (HedefSecimi) and the small pieces of the job pages (the pill, the framed
// list, the error line, the short day text); the announcements and campaigns
// (MerkezDuyurulari) and the branches' hiring requests (MerkezIseAlim).
#pragma once
#include <QCoro/QCoroTask>
#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>

#include "merkez/merkez_arka.h"
#include "ortak/ogeler/bilesenler.h"
#include "platform/json.h"
#include "veri/merkez.h"

class OkumaDurumu;
class QFrame;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace merkez_isleri {

// The choice "hedefler": nothing for every business, else the codes.
using Hedefler = std::optional<QStringList>;
// The "hedefler" argument: null or a list of texts.
Json hedefJson(const Hedefler &h);

// A small pill; selected: the brand fill (or, with `kisit`, the pale green
// with the brand outline).
QPushButton *_hap(const QString &metin, std::function<void()> dokun, bool secili, bool kisit = false,
                  QWidget *ust = nullptr);
// Rows in one bordered box, a thin rule above every row but the first.
QWidget *_liste(const QList<QWidget *> &satirlar, QWidget *ust = nullptr);
// Runs `yordam` for a card that shows the whole list every call answers,
// through bilesenler::Yazim::yap: on success the answer becomes the card's
// `liste_` and its `hata_` empties (the caller draws); a failure becomes
// `hata_` and the card is drawn again. Nothing is touched once the card has
// gone. True when the call succeeded and the card still lives. The card
// befriends bilesenler::Yazim and ListeCagrisi. The second form awaits a
// call of the backend file that answers the list as records.
struct ListeCagrisi {
  template <typename Kart>
  static QCoro::Task<bool> yap(QPointer<Kart> kart, QString yordam, std::optional<Json> arg = std::nullopt);
  template <typename Kart, typename Kayit>
  static QCoro::Task<bool> yap(QPointer<Kart> kart, QCoro::Task<QList<Kayit>> is);
};

template <typename Kart, typename Kayit>
QCoro::Task<bool> ListeCagrisi::yap(QPointer<Kart> kart, QCoro::Task<QList<Kayit>> is) {
  std::optional<QList<Kayit>> l = co_await bilesenler::Yazim::yap(kart, std::move(is));
  if (!l) co_return false;
  kart->liste_ = std::move(*l);
  kart->hata_.clear();
  co_return true;
}

template <typename Kart>
QCoro::Task<bool> ListeCagrisi::yap(QPointer<Kart> kart, QString yordam, std::optional<Json> arg) {
  auto is = merkez::merkezListe(std::move(yordam), std::move(arg));
  std::optional<QList<Json>> l = co_await bilesenler::Yazim::yap(kart, std::move(is));
  if (!l) co_return false;
  kart->liste_ = std::move(*l);
  kart->hata_.clear();
  co_return true;
}
// A card's title (15 px, semibold, object name "baslik") and a grey
// 12 px line.
QLabel *_baslik(const QString &metin, QWidget *ust = nullptr);
QLabel *_gri(const QString &metin, QWidget *ust = nullptr);
// The error line; nothing (a null widget) for an empty text.
QLabel *_hata(const QString &metin, QWidget *ust = nullptr);
// The read state of a card drawn again whole, in place of its rows: before
// the first answer (`okundu` false) "Yükleniyor…", or the failure `hata` of
// that read with "Yeniden dene" calling `yeniden`; once read, the empty
// answer's `bos`. Margin-less, with the object name `ad`.
OkumaDurumu *_okumaDurumu(bool okundu, const QString &hata, const QString &bos, std::function<void()> yeniden,
                          QWidget *ust, const QString &ad = QStringLiteral("durum"));
// The read state before the first answer, named "yukleniyor": "Yükleniyor…",
// or that read's failure `hata` with "Yeniden dene", which clears `hata` (a
// member of the screen that holds `ust`) and calls `oku`.
OkumaDurumu *_ilkOkuma(QString &hata, std::function<void()> oku, QWidget *ust);
// A card's drawing again, in three steps. `_govdeyiBirak` puts the fields
// that keep their text between drawings (`kalicilar`, null ones passed over)
// back under `sahip`, hidden, and takes the body drawn before out of
// `sahip`'s layout, to be deleted later; it returns the field that had the
// focus (taken off it meanwhile, see bilesenler::odagiAl), or null. `_sutun` is the new body's content: a
// widget with a margin-less column of `bosluk` spacing. `_kartiYerlestir` frames the content `ic` as a card
// (16 px inside), makes it the body and shows it.
QWidget *_govdeyiBirak(QWidget *sahip, QWidget *govde, std::initializer_list<QWidget *> kalicilar = {});
QWidget *_sutun(QVBoxLayout **y, int bosluk, QWidget *ust = nullptr);
// A scrolled page under `sahip` that starts with the title `baslik` (22 px,
// bold, named "baslik"): its content goes to `ic`, the content's column
// (16 px margins, `bosluk` apart) to `y`.
QWidget *_kaydirilanSayfa(const QString &baslik, int bosluk, QWidget *sahip, QWidget **ic, QVBoxLayout **y);
void _kartiYerlestir(QWidget *sahip, QWidget *&govde, QWidget *ic);
// "5 Oca" for an ISO day or timestamp; empty when it does not read (or is
// no text).
QString gunAdi(const QString &gun);
QString gunAdi(const Json &deger);
// Today by the computer's calendar (tests put a day of their own in place).
QDate bugun();
void bugunAyarla(std::function<QDate()> saat);

}  // namespace merkez_isleri

class HedefSecimi : public QWidget {
  Q_OBJECT
 public:
  HedefSecimi(const Json &durum, const merkez_isleri::Hedefler &secim,
              std::function<void(merkez_isleri::Hedefler)> degisti, QWidget *ust = nullptr);
};

class MerkezDuyurulari : public QWidget {
  Q_OBJECT
 public:
  explicit MerkezDuyurulari(bool kampanya, QWidget *ust = nullptr);

  QCoro::Task<> _oku();
  QCoro::Task<> _gonder();
  QCoro::Task<> _sil(Json kimlik);
  // Whether "Gönder" is enabled.
  bool gonderilebilir() const;

  // Tests.
  const std::optional<QList<merkez_arka::Duyuru>> &liste() const { return liste_; }
  const QString &hata() const { return hata_; }
  const merkez_isleri::Hedefler &hedefler() const { return hedefler_; }
  void hedefAyarla(merkez_isleri::Hedefler h);
  QLineEdit *baslikAlani() const { return baslik_; }
  QLineEdit *metinAlani() const { return metin_; }

 private:
  friend struct bilesenler::Yazim;
  friend struct merkez_isleri::ListeCagrisi;
  void ciz();
  // "Gönder" enabled as the fields allow, without drawing the form again.
  void gonderDurumu();
  // The parts of the drawing: the form, the list, one sent item and its
  // open detail.
  QWidget *formCiz(const Json &durum);
  QWidget *listeCiz(const Json &durum);
  QWidget *kayitSatiri(const merkez_arka::Duyuru &r, bool sahip);
  QFrame *ayrinti(const merkez_arka::Duyuru &r, bool sahip, QWidget *s);
  bool kampanya_;
  std::optional<QList<merkez_arka::Duyuru>> liste_;
  QString hata_;
  QString mesaj_;
  bool mesgul_ = false;
  merkez_isleri::Hedefler hedefler_;
  QString tur_ = QStringLiteral("duyuru");
  std::optional<qint64> acik_;
  QString baslangic_, bitis_;
  QLineEdit *baslik_ = nullptr;
  QLineEdit *metin_ = nullptr;
  QWidget *govde_ = nullptr;
};

class MerkezIseAlim : public QWidget {
  Q_OBJECT
 public:
  explicit MerkezIseAlim(QWidget *ust = nullptr);

  QCoro::Task<> _oku();
  QCoro::Task<> _karar(merkez_arka::IseAlimIstegi istek, QString durum);

  // Tests.
  const std::optional<QList<merkez_arka::IseAlimIstegi>> &liste() const { return liste_; }
  const QString &hata() const { return hata_; }
  QLineEdit *notAlani(qint64 id) const { return notlar_.value(id); }

 private:
  friend struct bilesenler::Yazim;
  friend struct merkez_isleri::ListeCagrisi;
  void ciz();
  std::optional<QList<merkez_arka::IseAlimIstegi>> liste_;
  QString hata_;
  QHash<qint64, QLineEdit *> notlar_;
  QLineEdit *notu(const merkez_arka::IseAlimIstegi &istek);
  QWidget *govde_ = nullptr;
};
