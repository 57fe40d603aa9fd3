/*
 * Builds the settings box in which a manager picks one of three attendance notification modes,
 * drawn as cards with radio buttons. The constructor draws once with no choice known and starts a
 * read. A press goes through a card or its radio to _sec, which starts a write. Both paths hand
 * their pending task to _uygula, which stores the answer or the error text and calls ciz. Since
 * ciz rebuilds every widget from secim_ and hata_, a state change shows only after another ciz.
 */
#include "isletme_ayar/isletme_ayar_bildirimler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "zemvar/paketler.h"

namespace {

// kod is the value compared with secim_ and passed to the backend, so it must match what the
// backend returns; ad and aciklama are display text.
struct DevamSecenegi {
  const char *kod;
  const char *ad;
  QString aciklama;
};

// The list is built on the first call and shared afterwards, so the returned reference stays
// valid. Its order is the order of the cards.
const QList<DevamSecenegi> &devamSecenekleri() {
  static const QList<DevamSecenegi> l{
      {"saatte", "Saatte 1",
       QStringLiteral("Mesai 15 dk gecikince ilk uyarı, başlamadıkça her saat bir daha; programlı bitişte "
                      "\"mesaiye girmedi\".")},
      {"gunde", "Günde 1",
       QStringLiteral("15 dk ve 1 saat uyarısı, sonra sessiz; dükkân kapanışında günün özeti: kim saat kaçta "
                      "geldi, kim gelmedi (kurye ve çalışanlar).")},
      {"kapali", "Kapalı",
       QStringLiteral("Yöneticiye devam bildirimi gitmez. Kayıt, puan ve Performans › Devam aynen işler; "
                      "çalışana kendi uyarısı gider.")},
  };
  return l;
}

// A card that counts a press anywhere on it as choosing it.
class DevamKarti : public QFrame {
 public:
  // The callback stands in for a signal: the class has no Q_OBJECT and can stay local to this
  // source.
  DevamKarti(std::function<void()> secildi, QWidget *ust) : QFrame(ust), secildi_(std::move(secildi)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent *e) override {
    // Only a left release inside the card counts, so dragging off before letting go cancels the
    // press.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && secildi_) secildi_();
  }

 private:
  std::function<void()> secildi_;
};

}  // namespace

DevamBildirimiKutusu::DevamBildirimiKutusu(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("DevamBildirimiKutusu"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(0, 0, 0, 0);
  govde_->setSpacing(8);
  ciz();
  // The task is dropped on purpose of flow: a QCoro task starts at once and runs on without its
  // handle, so the constructor returns while the read is pending.
  _oku();
}

QCoro::Task<> DevamBildirimiKutusu::_oku() {
  auto is = isletme_ayar_arka::devamBildirimiOku(kod_);
  co_await _uygula(std::move(is));
}

QCoro::Task<> DevamBildirimiKutusu::_sec(QString secim) {
  // Nothing is written before the first answer has arrived, and pressing the current choice is
  // ignored: with secim_ at "saatte", a press on "saatte" ends here.
  if (!secim_ || *secim_ == secim) co_return;
  hata_.clear();
  // Takes an earlier error off the screen before the write starts; the old choice stays marked
  // until the answer comes.
  ciz();
  auto is = isletme_ayar_arka::devamBildirimiAyarla(kod_, secim);
  co_await _uygula(std::move(is));
}

// The read and the write both answer with the choice the backend holds: the answer that
// arrives last is what is marked; a failure shows its text instead.
QCoro::Task<> DevamBildirimiKutusu::_uygula(QCoro::Task<QString> is) {
  // The box can be destroyed while the answer is pending. The guard is tested after the await on
  // both paths, before any member is touched.
  QPointer<DevamBildirimiKutusu> ben(this);
  QString c;
  try {
    c = co_await std::move(is);
  } catch (...) {
    const QString h = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    // secim_ is left as it was: after a failed write the former choice stays marked, and after a
    // failed first read the cards stay disabled.
    hata_ = h;
    ciz();
    co_return;
  }
  if (!ben) co_return;
  secim_ = c;
  ciz();
}

void DevamBildirimiKutusu::ciz() {
  // Everything below is created anew, so no pointer to a child widget may be kept across a redraw.
  bilesenler::duzeniBosalt(govde_);
  auto *baslik = new QLabel(QStringLiteral("Devam bildirimleri (geç kalan / gelmeyen)"), this);
  baslik->setObjectName(QStringLiteral("baslik"));
  baslik->setTextFormat(Qt::PlainText);
  renk::stilVer(baslik, QStringLiteral("font-size:14pt;font-weight:500;"));
  govde_->addWidget(baslik);
  if (!hata_.isEmpty()) {
    auto *h = new QLabel(hata_, this);
    h->setObjectName(QStringLiteral("hata"));
    // The error text is shown literally, so markup characters in it are not interpreted.
    h->setTextFormat(Qt::PlainText);
    h->setWordWrap(true);
    ogeler::rol(h, ogeler::Rol::hataKutusu, QStringLiteral("border-radius:4px;padding:6px 8px;"));
    govde_->addWidget(h);
  }
  for (const DevamSecenegi &s : devamSecenekleri()) {
    const QString kod = QString::fromLatin1(s.kod);
    const bool secili = secim_ && *secim_ == kod;
    // kod is captured by value because it is local to this turn of the loop, while the press comes
    // much later.
    auto sec = [this, kod] {
      if (secim_) bilesenler::arkada(_sec(kod), this);
    };
    auto *kart = new DevamKarti(sec, this);
    kart->setObjectName(QStringLiteral("secim:") + kod);
    // Until the first answer the cards are disabled, and a disabled parent disables its radio too,
    // so neither can be pressed.
    kart->setEnabled(secim_.has_value());
    // The colon in the object name must be escaped in the style sheet, or it would start a
    // pseudo-state: "secim:saatte" is matched by QFrame#secim\:saatte.
    ogeler::rol(kart, secili ? ogeler::Rol::hafifMarkaSecili : ogeler::Rol::inceCerceve,
                QStringLiteral("QFrame#secim\\:%1{border-radius:8px;}").arg(kod));
    auto *y = new QHBoxLayout(kart);
    y->setContentsMargins(10, 8, 10, 8);
    y->setSpacing(8);
    auto *r = new QRadioButton(kart);
    r->setObjectName(QStringLiteral("radyo"));
    r->setAutoExclusive(false);
    r->setChecked(secili);
    // The mark follows the answer: a press asks, the redraw marks.
    connect(r, &QRadioButton::clicked, this, [r, secili, sec] {
      // Qt has already toggled the button when clicked arrives, so the drawn state is put back
      // first. setChecked does not emit clicked, so this does not loop.
      r->setChecked(secili);
      sec();
    });
    y->addWidget(r, 0, Qt::AlignTop);
    // Only the description is escaped; ad goes in raw between the bold tags, so a new entry in the
    // list must not carry markup characters there.
    auto *m = new QLabel(QStringLiteral("<b>") + QString::fromUtf8(s.ad) + QStringLiteral("</b> ") +
                             s.aciklama.toHtmlEscaped(),
                         kart);
    m->setObjectName(QStringLiteral("metin"));
    m->setTextFormat(Qt::RichText);
    m->setWordWrap(true);
    ogeler::rol(m, ogeler::Rol::koyu, QStringLiteral("font-size:14pt;"));
    // Presses over the text reach the card beneath, which makes the whole card surface clickable.
    m->setAttribute(Qt::WA_TransparentForMouseEvents);
    y->addWidget(m, 1);
    govde_->addWidget(kart);
  }
  auto *n =
      new QLabel(QStringLiteral("Gün sonu özeti Ayarlar › Çalışma saatleri'ndeki kapanış saatinde gider; "
                                "kapanış girilmemişse özet gönderilmez."),
                 this);
  n->setObjectName(QStringLiteral("not"));
  n->setTextFormat(Qt::PlainText);
  n->setWordWrap(true);
  ogeler::rol(n, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;"));
  govde_->addWidget(n);
}
