// Feedback and the small kit of shared screen elements that pages of every
// subsystem compose: the floating message, the confirmation question, the
// section box, the waiting badge, the pager and the read-only area.
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>

class QLabel;
class QScrollArea;
class QLayout;
class QGraphicsOpacityEffect;

namespace bilesenler {

// A floating message over the bottom edge of the window of `baglam`, 360 wide;
// it replaces the one on screen and closes by itself after `sureMs` (3 s).
void bildir(QWidget *baglam, const QString &metin, bool hata = false, int sureMs = 3000);

// The floating message shown now in the window of `baglam` (tests), or nothing.
QLabel *gosterilenBildirim(QWidget *baglam);

// A modal question without a title: "Vazgeç" and a filled confirm button, red
// when `tehlikeli`. True only when the confirm button was pressed.
QCoro::Task<bool> onayIste(QWidget *baglam, QString metin, QString evet = QStringLiteral("Evet"),
                           bool tehlikeli = false);
// The same question with the dialog named `ad` and the confirm button that
// `onayDugmesi` makes in it for its own look (it becomes the default).
QCoro::Task<bool> onaySor(QWidget *baglam, QString metin, QString ad,
                          std::function<QPushButton *(QDialog *)> onayDugmesi);

// Lets work started from a slot of `baglam` run on: once `is` ends, nothing
// more happens when the widget is gone; a failure is shown over the widget
// through paketler::hataMetni and bildir (as an error), and `hatadan` (when
// given) then runs, for example to draw again what was really kept. For work
// that is asked for again and again (a read, a search), or a write whose
// button waits for it, a screen holds an Arkada instead.
void arkada(QCoro::Task<> is, QWidget *baglam, std::function<void()> hatadan = {});

// A screen's runner for one kind of work (its read, its search, one save):
// busy from a request's start until the newest request has ended, and only
// the newest request's end counts: the answer or failure of an older request
// that ends after a newer one was started is dropped. It is a child of the
// widget it reports over; once that widget is gone nothing more happens.
class Arkada : public QObject {
  Q_OBJECT
 public:
  using Hatadan = std::function<void(std::exception_ptr)>;
  explicit Arkada(QWidget *baglam);

  // Starts the request; its value goes to `sonuc`. Its failure goes to
  // `hatadan`, or when there is none, over the widget through
  // paketler::hataMetni and bildir (as an error). The busy state is already
  // off when either runs.
  template <typename T>
  void baslat(QCoro::Task<T> is, std::function<void(T)> sonuc, Hatadan hatadan = {});
  void baslat(QCoro::Task<> is, std::function<void()> sonuc = {}, Hatadan hatadan = {});

  // The same for a screen that awaits its work (a reload that later steps
  // follow): the request's value once its end counts, or none when it was
  // dropped (a newer request, birak(), the runner or its widget gone) or
  // failed (the failure then goes where baslat sends it). With a value the
  // widget lives, and nothing else needs guarding until the next await.
  template <typename T>
  static QCoro::Task<std::optional<T>> bekle(QPointer<Arkada> ben, QCoro::Task<T> is, Hatadan hatadan = {});

  // Drops the ends of every request started so far (the screen now shows
  // something else); the runner is no longer busy.
  void birak();

  bool mesgul() const { return mesgul_; }
  // Requests started, and those whose end was dropped (tests, figures).
  quint64 baslatilan() const { return sira_; }
  quint64 dusurulen() const { return dusurulen_; }

 Q_SIGNALS:
  void mesgulDegisti(bool mesgul);

 private:
  template <typename T>
  static QCoro::Task<> kos(QCoro::Task<T> is, QPointer<Arkada> ben, quint64 sira,
                           std::function<void(T)> sonuc, Hatadan hatadan);
  static QCoro::Task<> kosBos(QCoro::Task<> is, QPointer<Arkada> ben, quint64 sira,
                              std::function<void()> sonuc, Hatadan hatadan);
  quint64 basla();
  // Whether the end of request `sira` counts; the busy state follows it.
  bool bitir(quint64 sira);
  void hataVer(std::exception_ptr hata, const Hatadan &hatadan);
  void mesgulYap(bool m);

  quint64 sira_ = 0;       // the newest request
  quint64 birakilan_ = 0;  // requests up to this one were dropped by birak()
  quint64 dusurulen_ = 0;
  bool mesgul_ = false;
};

template <typename T>
void Arkada::baslat(QCoro::Task<T> is, std::function<void(T)> sonuc, Hatadan hatadan) {
  const quint64 sira = basla();
  kos<T>(std::move(is), QPointer<Arkada>(this), sira, std::move(sonuc), std::move(hatadan));
}

namespace detail {
// How a task ended: its value, or the failure it threw.
template <typename T>
struct Bitis {
  std::optional<T> deger;
  std::exception_ptr hata;
};
template <typename T>
QCoro::Task<Bitis<T>> bitisi(QCoro::Task<T> is) {
  Bitis<T> b;
  try {
    b.deger.emplace(co_await std::move(is));
  } catch (...) {
    b.hata = std::current_exception();
  }
  co_return b;
}
// The same for a task without a value: only the failure, if any.
template <>
struct Bitis<void> {
  std::exception_ptr hata;
};
QCoro::Task<Bitis<void>> bitisi(QCoro::Task<> is);
QString hataYazisi(std::exception_ptr hata, QString (*metin)(std::exception_ptr));
}  // namespace detail

// Parameters, not captures: they live in the coroutine's frame.
template <typename T>
QCoro::Task<> Arkada::kos(QCoro::Task<T> is, QPointer<Arkada> ben, quint64 sira, std::function<void(T)> sonuc,
                          Hatadan hatadan) {
  detail::Bitis<T> b = co_await detail::bitisi(std::move(is));
  if (!ben || !ben->bitir(sira)) co_return;
  if (b.hata)
    ben->hataVer(b.hata, hatadan);
  else if (sonuc)
    sonuc(std::move(*b.deger));
}

// Parameters, not captures: they live in the coroutine's frame.
template <typename T>
QCoro::Task<std::optional<T>> Arkada::bekle(QPointer<Arkada> ben, QCoro::Task<T> is, Hatadan hatadan) {
  if (!ben) co_return std::nullopt;
  const quint64 sira = ben->basla();
  detail::Bitis<T> b = co_await detail::bitisi(std::move(is));
  if (!ben || !ben->bitir(sira)) co_return std::nullopt;
  if (b.hata) {
    ben->hataVer(b.hata, hatadan);
    co_return std::nullopt;
  }
  co_return std::move(b.deger);
}

// A call of a screen that shows its failure in its own error text (`hata_`,
// drawn by its `ciz()`) rather than over the window; the screen befriends
// Yazim. With `mesgul` (a flag of the screen), the flag is on while the call
// runs and the screen is drawn at the start, so that the button that wrote is
// off. A failure, worded by `metin` (paketler::hataMetni when none), becomes
// `hata_` and the screen is drawn again. The answer comes back only on
// success while the screen lives, the flag then off and the screen not yet
// drawn again: the message, the form's reset and the reload are the caller's,
// and so is clearing an earlier `hata_`. A call without an answer gives true
// on that success. Make the call's task a local first and move it in.
struct Yazim {
  using Metin = QString (*)(std::exception_ptr);
  template <typename Ekran, typename T>
  static QCoro::Task<std::optional<T>> yap(QPointer<Ekran> ben, QCoro::Task<T> is,
                                           bool Ekran::*mesgul = nullptr, Metin metin = nullptr);
  template <typename Ekran>
  static QCoro::Task<bool> yap(QPointer<Ekran> ben, QCoro::Task<> is, bool Ekran::*mesgul = nullptr,
                               Metin metin = nullptr);

 private:
  template <typename Ekran>
  static void basla(const QPointer<Ekran> &ben, bool Ekran::*mesgul);
  // Whether the call succeeded while the screen lives; a failure is shown.
  template <typename Ekran>
  static bool bitti(const QPointer<Ekran> &ben, bool Ekran::*mesgul, std::exception_ptr hata, Metin metin);
};

template <typename Ekran>
void Yazim::basla(const QPointer<Ekran> &ben, bool Ekran::*mesgul) {
  if (mesgul && ben) {
    ben.data()->*mesgul = true;
    ben->ciz();
  }
}

template <typename Ekran>
bool Yazim::bitti(const QPointer<Ekran> &ben, bool Ekran::*mesgul, std::exception_ptr hata, Metin metin) {
  if (!ben) return false;
  if (mesgul) ben.data()->*mesgul = false;
  if (!hata) return true;
  ben->hata_ = detail::hataYazisi(hata, metin);
  ben->ciz();
  return false;
}

// Parameters, not captures: they live in the coroutine's frame.
template <typename Ekran, typename T>
QCoro::Task<std::optional<T>> Yazim::yap(QPointer<Ekran> ben, QCoro::Task<T> is, bool Ekran::*mesgul,
                                         Metin metin) {
  basla(ben, mesgul);
  detail::Bitis<T> b = co_await detail::bitisi(std::move(is));
  if (!bitti(ben, mesgul, b.hata, metin)) co_return std::nullopt;
  co_return std::move(b.deger);
}

template <typename Ekran>
QCoro::Task<bool> Yazim::yap(QPointer<Ekran> ben, QCoro::Task<> is, bool Ekran::*mesgul, Metin metin) {
  basla(ben, mesgul);
  const detail::Bitis<void> b = co_await detail::bitisi(std::move(is));
  co_return bitti(ben, mesgul, b.hata, metin);
}

// Gives dialog `d` at least the room its content asks for (its size hint),
// within the screen it opens on, now and whenever its content grows while it
// is open; it never shrinks what the person or the dialog itself chose.
// Every way a dialog is shown here goes through it.
void icerigeSigdir(QDialog *d);

// Opens `diyalog` (window-modal) and completes with its result code once it
// is finished; a dialog destroyed before that counts as rejected. The dialog
// is deleted afterwards.
QCoro::Task<int> diyalogBekle(QDialog *diyalog);

// A pop-up that a tap outside closes: the dialog is not modal to the window
// below it; a transparent cover over that window keeps it out of reach and
// closes the dialog (rejected) at a press. A dialog without a parent window
// is left as it is. Call before every showing of the dialog; the cover goes
// when the dialog finishes.
void disaTiklayincaKapanir(QDialog *d);
// Shows such a dialog and completes with its result code once it is done (a
// dialog destroyed first counts as rejected); it is deleted afterwards.
QCoro::Task<int> disaTiklayincaKapananBekle(QDialog *d);

// Takes a widget that is being rebuilt off the screen at once and deletes it
// later: the press that caused the rebuild may still be running inside one of
// its buttons.
void cikarSonraSil(QWidget *w);
// Empties `duzen` the same way: every widget in it goes through cikarSonraSil.
void duzeniBosalt(QLayout *duzen);
// The field among `alanlar` (or inside one of them) that holds the keyboard
// focus, with the focus taken off it and passed to no other widget: a field
// hidden or moved while it has the focus hands it to the next one in the
// chain (and a scroll area shows that one), so a person typing would go on
// in another field. A redraw that keeps its fields takes the focus so before
// it moves them and gives it back with setFocus() once they are shown again;
// a line edit keeps its text and cursor meanwhile. Null when none of them
// has the focus.
QWidget *odagiAl(std::initializer_list<QWidget *> alanlar);

// The scrolled body of a page, panel or dialog: a frameless scroll area whose
// content widget follows its width.
QScrollArea *kaydirmaAlani(QWidget *ust = nullptr);

// Makes `alan` a strip that scrolls only sideways (a row of tabs, a wide
// table): always as tall as its content, and the horizontal scroll bar's
// height more while the content is wider than the strip, so that the bar
// never takes the content's room. Its vertical scroll bar is off.
void yanaKayanSerit(QScrollArea *alan);

}  // namespace bilesenler

// A titled section box with an optional badge.
class Bolum : public QFrame {
  Q_OBJECT
 public:
  Bolum(const QString &baslik, QWidget *icerik, const QVariant &rozet = {}, QWidget *ust = nullptr);
  QLabel *baslikEtiketi() const { return baslik_; }
  QLabel *rozetEtiketi() const { return rozet_; }

 private:
  QLabel *baslik_ = nullptr;
  QLabel *rozet_ = nullptr;
};

// A small badge: a spinner while something is awaited, a tick when done.
class BeklemeRozeti : public QFrame {
  Q_OBJECT
 public:
  BeklemeRozeti(const QString &etiket, bool tamam, QWidget *ust = nullptr);
  QString metin() const;

 private:
  QLabel *etiket_ = nullptr;
};

// The pager under a record list (30 records per page). The owner keeps the
// page number; the pager only reports the chosen page.
class SayfaDugmeleri : public QWidget {
  Q_OBJECT
 public:
  static constexpr int sayfaBoyu = 30;

  // What the pager shows for a total and a requested page (pure).
  struct Plan {
    bool bos = true;     // nothing is shown
    QString ozet;        // "200 kaydın 91–120 arası"
    bool oklar = false;  // the previous / next buttons and the numbers
    int gecerli = 0;     // the clamped current page
    bool oncekiAcik = false;
    bool sonrakiAcik = false;
    QList<int> numaralar;  // page numbers (from 0); -1 stands for "…"
  };
  static Plan plan(int toplam, int sayfa);

  SayfaDugmeleri(int toplam, int sayfa, std::function<void(int)> secildi, QWidget *ust = nullptr);

  // A new total or page where the buttons stay as they are (only the
  // summary's figures change): the summary is set and true is returned;
  // otherwise nothing changes and the caller makes the pager anew.
  bool yerindeGuncelle(int toplam, int sayfa);

 private:
  Plan plan_;
  QLabel *ozet_ = nullptr;
};

// Marks an approval button (or any element) inside a read-only area: presses
// that begin on it go through when the area allows approvals.
class OnayDugmesi : public QWidget {
  Q_OBJECT
 public:
  explicit OnayDugmesi(QWidget *icerik, QWidget *ust = nullptr);
  static bool icinde(const QWidget *w);
};

// Wraps a page so that nothing in it reacts to the pointer or the keyboard,
// except, when `onaylarAcik`, the elements marked with OnayDugmesi. The wheel
// still scrolls, so that records can be read.
class SaltOkunurAlan : public QWidget {
  Q_OBJECT
 public:
  SaltOkunurAlan(QWidget *icerik, bool onaylarAcik, QWidget *ust = nullptr);
  ~SaltOkunurAlan() override;
  bool onaylarAcik() const { return onaylarAcik_; }
  QWidget *icerik() const { return icerik_; }

 protected:
  bool eventFilter(QObject *nesne, QEvent *olay) override;

 private:
  bool icinde(const QObject *nesne) const;
  QWidget *icerik_ = nullptr;
  bool onaylarAcik_ = false;
};

// An honest placeholder for a page, or a section of one, that is not built
// yet: the title (left out when empty) and the note (object name "metin").
class YerTutucuSayfa : public QWidget {
  Q_OBJECT
 public:
  enum class Tur { Sayfa, Bolum };
  explicit YerTutucuSayfa(const QString &baslik, QWidget *ust = nullptr, Tur tur = Tur::Sayfa);
};

// A strip or overlay that later work fills in; it draws nothing for now.
class BosKatman : public QWidget {
  Q_OBJECT
 public:
  explicit BosKatman(const QString &ad, QWidget *ust = nullptr);
};
