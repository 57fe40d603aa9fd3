// The compact card of the kitchen grid, painted by one widget: the strip in
// the ticket's colours with its title (cut with "…", the whole title as
// tooltip), the unseen-warnings chip, the answer chip and the time; the
// "started" band, three lines and "+n ürün daha". A grid of sixty cards is
// sixty widgets, not seven hundred style-sheeted labels. The card tells its
// texts to the accessibility layer: its title as name, its lines as
// description.
#pragma once
#include <QColor>
#include <QFrame>
#include <QList>
#include <QPixmap>
#include <QStaticText>
#include <QString>
#include <functional>
#include <optional>

namespace siparis_mutfak::detail {

class KucukKart : public QFrame {
 public:
  struct Satir {
    QString adet;  // "2"
    QString ad;
    bool soluk = false;  // done or cancelled: pale and struck through
  };
  struct Icerik {
    QString baslik;
    QString sure;
    QColor zemin, yazi;              // the strip's colours
    int uyari = 0;                   // unseen warnings: a blinking "⚠ n" chip
    std::optional<QString> cevap;    // the last answer: the "💬" chip's tooltip
    std::optional<QString> basladi;  // "▶ Başlandı 12:40"
    QList<Satir> satirlar;           // at most three
    int dahaFazla = 0;               // lines not shown
    std::optional<QString> isaret;   // "yeni" (outlined, blinking) or "degisti" (outlined)
    double taban = 1.0;              // opacity of a ready or cancelled ticket
  };

  KucukKart(Icerik icerik, std::function<void()> tiklandi, QWidget *ust = nullptr);

  const Icerik &icerik() const { return icerik_; }
  // What the card shows and its tap, set in place (laid out again at its
  // next paint). False, with nothing changed, when its blinking would change
  // (a new mark or the warnings chip coming or going): a new card starts it.
  bool icerikVer(Icerik icerik, std::function<void()> tiklandi);
  // What the card draws at its width: the title as cut.
  QString gorunenBaslik() const;

 protected:
  bool event(QEvent *olay) override;
  void paintEvent(QPaintEvent *olay) override;
  void mouseReleaseEvent(QMouseEvent *olay) override;
  void changeEvent(QEvent *olay) override;
  void resizeEvent(QResizeEvent *olay) override;

 private:
  struct Yerler {
    QRect serit, baslik, uyari, cevap, sure, basladi;
    QList<QRect> satirlar;
    QRect daha;
  };
  // The places at the present width and the texts laid out once for them:
  // a repaint draws laid-out text only.
  const Yerler &yerler() const;
  int kenar() const;
  QPixmap kose(int hangi, const QColor &ic, const QColor &kenar, int k) const;
  void yaziTipleriniKur();
  void erisimMetinleri();
  void yerleriHesapla() const;

  Icerik icerik_;
  std::function<void()> tiklandi_;
  QFont baslikYazisi_, sureYazisi_, cipYazisi_, basladiYazisi_, satirYazisi_, satirKalinYazisi_, dahaYazisi_;
  mutable std::optional<Yerler> yerler_;
  mutable QString gorunenBaslik_;
  mutable QStaticText baslikMetni_, sureMetni_, uyariMetni_, cevapMetni_, basladiMetni_, dahaMetni_;
  struct SatirMetni {
    QStaticText adet, ad;
    QFont kalin, duz;
    int adetGenisligi = 0;
  };
  mutable QList<SatirMetni> satirMetinleri_;
  double opaklik_ = 1.0;      // the card's blink
  double cipOpakligi_ = 1.0;  // the warnings chip's blink
};

}  // namespace siparis_mutfak::detail
