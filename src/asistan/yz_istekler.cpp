/*
 * Shows requests as cards for drafts and rows for sent ones, and lets the owner send, correct or
 * delete them. Reads, sends and deletions all pass through yap(), which waits for the answer and
 * takes the list in it as the new istekler_. ciz() then brings the widgets in line with istekler_,
 * suren_, hata_ and acik_. The draft fields are held in taslaklar_ apart from their cards, so the
 * owner's corrections survive when the cards are rebuilt.
 */
#include "asistan/yz_istekler.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "asistan/asistan_arka.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "zemvar/paketler.h"

namespace yz_istekler {

QString durumEtiketi(const QString &d) {
  static const QHash<QString, QString> t = {
      {QStringLiteral("taslak"), QStringLiteral("taslak")},
      {QStringLiteral("yeni"), QStringLiteral("ekibe gönderildi")},
      {QStringLiteral("inceleniyor"), QStringLiteral("inceleniyor")},
      {QStringLiteral("yapildi_genel"), QStringLiteral("yapıldı")},
      {QStringLiteral("yapildi_firma"), QStringLiteral("size özel yapıldı")},
      {QStringLiteral("reddedildi"), QStringLiteral("yapılmayacak")},
  };
  return t.value(d, d);
}

// Takes the state as raw JSON: null gives an empty label, and a value of another type is looked up
// by its JSON text, so the number 3 shows as "3".
QString durumEtiketi(const Json &durum) {
  return durumEtiketi(durum.is_string() ? json::metin(durum)
                                        : (durum.is_null() ? QString() : json::qs(durum.dump())));
}

}  // namespace yz_istekler

// Builds the fixed frame once; the layouts for drafts and sent requests stay empty until ciz()
// fills them. ciz() runs before the first read, so a closed panel without drafts is hidden from
// the start.
YzEkibeIstekler::YzEkibeIstekler(QString kod, bool acik, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), acik_(acik) {
  setObjectName(QStringLiteral("YzEkibeIstekler"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  kutu_ = new QFrame(this);
  kutu_->setObjectName(QStringLiteral("isteklerKutusu"));
  ogeler::rol(kutu_, ogeler::Rol::uyariKutusu, QStringLiteral("#isteklerKutusu{border-radius:8px;}"));
  dis->addWidget(kutu_);
  auto *v = new QVBoxLayout(kutu_);
  v->setContentsMargins(12, 10, 12, 10);
  v->setSpacing(8);
  auto *baslik = new QLabel(QStringLiteral("Velnora ekibine istekler"), kutu_);
  ogeler::rol(baslik, ogeler::Rol::metin, QStringLiteral("font-weight:500;"));
  v->addWidget(baslik);
  taslakDuzeni_ = new QVBoxLayout;
  taslakDuzeni_->setSpacing(8);
  v->addLayout(taslakDuzeni_);
  yeniSatir_ = new QWidget(kutu_);
  auto *h = new QHBoxLayout(yeniSatir_);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(8);
  yeni_ = new QLineEdit(yeniSatir_);
  yeni_->setObjectName(QStringLiteral("yeniIstek"));
  yeni_->setPlaceholderText(QStringLiteral("Kendiniz yazın: ör. masalarda QR menü olsun"));
  yeni_->setMaxLength(1000);
  // ciz() uses gonder_ and hataEtiketi_, which are made further down, so the field's text must not
  // change before the constructor has created them.
  connect(yeni_, &QLineEdit::textChanged, this, [this] { ciz(); });
  h->addWidget(yeni_, 1);
  gonder_ = new QPushButton(QStringLiteral("Gönder"), yeniSatir_);
  gonder_->setObjectName(QStringLiteral("istekGonder"));
  ogeler::rol(gonder_, ogeler::Rol::cizgili);
  connect(gonder_, &QPushButton::clicked, this, [this] { gonder(); });
  h->addWidget(gonder_);
  v->addWidget(yeniSatir_);
  gidenDuzeni_ = new QVBoxLayout;
  gidenDuzeni_->setSpacing(6);
  v->addLayout(gidenDuzeni_);
  hataEtiketi_ = new QLabel(kutu_);
  hataEtiketi_->setObjectName(QStringLiteral("istekHatasi"));
  hataEtiketi_->setWordWrap(true);
  ogeler::rol(hataEtiketi_, ogeler::Rol::hata, QStringLiteral("font-size:14px;"));
  v->addWidget(hataEtiketi_);
  ciz();
  ilkOku();
}

// The open state is half of the key in cizilen_, so a change rebuilds the cards. A closed panel
// stays visible while a draft waits.
void YzEkibeIstekler::acikAyarla(bool acik) {
  if (acik_ == acik) return;
  acik_ = acik;
  ciz();
}

// Gives null when the draft has no card. A rebuild replaces the buttons, so the pointer should not
// be kept.
QPushButton *YzEkibeIstekler::taslakGonderDugmesi(qint64 id) const {
  return kutu_->findChild<QPushButton *>(QStringLiteral("taslakGonder_") + QString::number(id));
}

QPushButton *YzEkibeIstekler::taslakSilDugmesi(qint64 id) const {
  return kutu_->findChild<QPushButton *>(QStringLiteral("taslakSil_") + QString::number(id));
}

QCoro::Task<> YzEkibeIstekler::ilkOku() {
  const QString kod = kod_, is = QStringLiteral("oku");
  QCoro::Task<Json> cagri = asistan_arka::isteklerim(kod);
  (void)co_await yap(is, std::move(cagri), true);
}

// Numbers the call, waits for its answer and replaces the list with it. A failed send or deletion
// keeps the old list and puts its message in hata_; an answer without a usable list counts as a
// failure, like an exception. degisti follows a new list or a failure, but not a dropped read.
QCoro::Task<bool> YzEkibeIstekler::yap(QString is, QCoro::Task<Json> cagri, bool ilkOkuma) {
  QPointer<YzEkibeIstekler> ben(this);
  const int sira = ++cagriSirasi_;
  hata_.clear();
  suren_.insert(is);
  ciz();
  std::optional<QList<asistan_arka::Istek>> c;
  QString hata;
  try {
    const Json cevap = co_await std::move(cagri);
    c = asistan_arka::istekListesi(cevap);
    if (!c) hata = QStringLiteral("Beklenmeyen cevap.");
  } catch (...) {
    hata = paketler::hataMetni(std::current_exception());
  }
  // The widget may have been destroyed during the wait, so no member may be touched before this
  // check.
  if (!ben) co_return false;
  suren_.remove(is);
  // Set for a failed or dropped read too: it tells that an answer came, not that a list is shown.
  if (ilkOkuma) okundu_ = true;
  // A read that answers after a newer list was shown is older than it.
  if (ilkOkuma && sira < gosterilenSira_) {
    // For example, the read is call 1 and a send is call 2: once the send's list is shown
    // gosterilenSira_ is 2, and the late answer of call 1 is dropped.
    ciz();
    co_return false;
  }
  if (!hata.isEmpty()) {
    // The first read's failure shows nothing: the list stays empty.
    if (!ilkOkuma) hata_ = hata;
    ciz();
    Q_EMIT degisti();
    co_return false;
  }
  gosterilenSira_ = sira;
  istekler_ = *c;
  ciz();
  Q_EMIT degisti();
  co_return true;
}

// Sends the owner's own text with a null id. Fewer than three characters after trimming are
// refused, the same limit by which ciz() disables the button, so " ab " counts as 2. The field is
// cleared only after success, so a failed request need not be typed again.
QCoro::Task<> YzEkibeIstekler::gonder() {
  QPointer<YzEkibeIstekler> ben(this);
  const QString is = QStringLiteral("gonder");
  if (suren_.contains(is) || yeni_->text().trimmed().size() < 3) co_return;
  const QString kod = kod_, metin = yeni_->text();
  QCoro::Task<Json> cagri = asistan_arka::istekGonder(kod, Json(nullptr), metin);
  const bool oldu = co_await yap(is, std::move(cagri), false);
  if (!ben || !oldu) co_return;
  yeni_->clear();
}

// Sends what stands in the field now, not the text in istekler_, so the owner's corrections go
// along. A failure leaves the list unchanged, and with it the card and the corrected text.
QCoro::Task<> YzEkibeIstekler::taslakGonder(qint64 id) {
  const QString is = QStringLiteral("g") + QString::number(id);
  QPlainTextEdit *alan = taslaklar_.value(id);
  if (suren_.contains(is) || !alan) co_return;
  const QString kod = kod_, metin = alan->toPlainText();
  QCoro::Task<Json> cagri = asistan_arka::istekGonder(kod, Json(id), metin);
  (void)co_await yap(is, std::move(cagri), false);
}

QCoro::Task<> YzEkibeIstekler::taslakSil(qint64 id) {
  const QString is = QStringLiteral("s") + QString::number(id);
  if (suren_.contains(is)) co_return;
  const QString kod = kod_;
  QCoro::Task<Json> cagri = asistan_arka::istekSil(kod, Json(id));
  (void)co_await yap(is, std::move(cagri), false);
}

// Takes the path of the first read, so an answer overtaken by a send or deletion is dropped.
void YzEkibeIstekler::yenile() { ilkOku(); }

void YzEkibeIstekler::ciz() {
  QList<asistan_arka::Istek> taslaklar, gidenler;
  for (const asistan_arka::Istek &i : istekler_) (i.taslak() ? taslaklar : gidenler) << i;
  const bool goster = acik_ || !taslaklar.isEmpty();
  setVisible(goster);
  yeniSatir_->setVisible(acik_);
  gonder_->setEnabled(!suren_.contains(QStringLiteral("gonder")) && yeni_->text().trimmed().size() >= 3);
  for (const asistan_arka::Istek &t : taslaklar) {
    const QString id = QString::number(t.id);
    if (QPushButton *g = kutu_->findChild<QPushButton *>(QStringLiteral("taslakGonder_") + id))
      g->setEnabled(!suren_.contains(QStringLiteral("g") + id));
    if (QPushButton *s = kutu_->findChild<QPushButton *>(QStringLiteral("taslakSil_") + id))
      s->setEnabled(!suren_.contains(QStringLiteral("s") + id));
  }
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
  // The cards and the sent list are made again only when the list or the
  // open state changed: a keystroke, a call starting or the same list read
  // again leave them as they are.
  if (cizilen_ && cizilen_->first == istekler_ && cizilen_->second == acik_) return;
  cizilen_ = std::pair{istekler_, acik_};

  // The draft cards; each field outlives the redraws.
  while (QLayoutItem *o = taslakDuzeni_->takeAt(0)) {
    if (QWidget *w = o->widget()) {
      // Moves the field out of the card before the card is deleted, since a Qt parent deletes its
      // children and the owner's corrections would go with it.
      for (QPlainTextEdit *e : w->findChildren<QPlainTextEdit *>()) {
        e->hide();
        e->setParent(this);
      }
      bilesenler::cikarSonraSil(w);
    }
    delete o;
  }
  for (const asistan_arka::Istek &t : taslaklar) {
    const qint64 id = t.id;
    QPointer<QPlainTextEdit> &alan = taslaklar_[id];
    const QString sunulan = t.metin.left(1000);
    // A draft the assistant rewrote since (a later message) shows its new
    // text, unless the owner has been correcting it.
    if (alan && alan->property("sunulan").toString() != sunulan &&
        alan->toPlainText() == alan->property("sunulan").toString()) {
      // The property holds the text last offered. If "A" was offered and the field still says "A",
      // a new "B" replaces it; if the owner has made it "A2", it stays "A2".
      alan->setPlainText(sunulan);
      alan->setProperty("sunulan", sunulan);
    }
    if (!alan) {
      alan = new QPlainTextEdit(this);
      alan->setObjectName(QStringLiteral("taslak_") + QString::number(id));
      alan->setPlainText(sunulan);
      alan->setProperty("sunulan", sunulan);
      // QPlainTextEdit has no length limit of its own, so the text is cut to 1000 here. Setting it
      // raises textChanged again, but that second pass finds 1000 characters and stops.
      // setPlainText() also moves the cursor to the start, hence the move to the end.
      connect(alan, &QPlainTextEdit::textChanged, alan, [e = alan.data()] {
        if (e->toPlainText().size() > 1000) {
          QString k = e->toPlainText().left(1000);
          e->setPlainText(k);
          QTextCursor c = e->textCursor();
          c.movePosition(QTextCursor::End);
          e->setTextCursor(c);
        }
      });
      const QFontMetrics fm(alan->font());
      alan->setFixedHeight(fm.lineSpacing() * 2 + 14);
    }
    auto *kart = new QFrame(kutu_);
    kart->setObjectName(QStringLiteral("taslakKarti"));
    ogeler::rol(kart, ogeler::Rol::kart, QStringLiteral("#taslakKarti{border-radius:8px;}"));
    auto *kv = new QVBoxLayout(kart);
    kv->setContentsMargins(10, 8, 10, 8);
    kv->setSpacing(6);
    auto *not_ = new QLabel(QStringLiteral("Asistanın hazırladığı taslak — okuyup düzeltebilirsiniz:"), kart);
    not_->setWordWrap(true);
    ogeler::rol(not_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    kv->addWidget(not_);
    alan->setParent(kart);
    kv->addWidget(alan);
    // Changing the parent hides a widget in Qt, so a reused field would stay invisible without
    // this.
    alan->show();
    auto *h = new QHBoxLayout;
    h->setSpacing(8);
    auto *g = new QPushButton(QStringLiteral("Ekibe gönder"), kart);
    g->setObjectName(QStringLiteral("taslakGonder_") + QString::number(id));
    ogeler::rol(g, ogeler::Rol::birincil);
    g->setEnabled(!suren_.contains(QStringLiteral("g") + QString::number(id)));
    connect(g, &QPushButton::clicked, this, [this, id] { taslakGonder(id); });
    h->addWidget(g);
    auto *s = new QPushButton(QStringLiteral("Vazgeç"), kart);
    s->setObjectName(QStringLiteral("taslakSil_") + QString::number(id));
    ogeler::rol(s, ogeler::Rol::sessiz);
    s->setEnabled(!suren_.contains(QStringLiteral("s") + QString::number(id)));
    connect(s, &QPushButton::clicked, this, [this, id] { taslakSil(id); });
    h->addWidget(s);
    h->addStretch();
    kv->addLayout(h);
    taslakDuzeni_->addWidget(kart);
  }

  bilesenler::duzeniBosalt(gidenDuzeni_);
  if (acik_) {
    bool ilk = true;
    for (const asistan_arka::Istek &i : gidenler) {
      if (!ilk) {
        auto *c = new QFrame(kutu_);
        c->setFrameShape(QFrame::HLine);
        ogeler::rol(c, ogeler::Rol::uyariKutusu, QStringLiteral("max-height:1px;"));
        gidenDuzeni_->addWidget(c);
      }
      ilk = false;
      auto *w = new QWidget(kutu_);
      w->setObjectName(QStringLiteral("gidenIstek"));
      auto *wv = new QVBoxLayout(w);
      wv->setContentsMargins(0, 0, 0, 0);
      wv->setSpacing(2);
      auto *m = new QLabel(w);
      m->setObjectName(QStringLiteral("istekMetni"));
      // QLabel detects rich text by default; plain text keeps a tag typed in the request visible
      // as it was written.
      m->setTextFormat(Qt::PlainText);
      m->setWordWrap(true);
      m->setText(i.metin + QStringLiteral(" · ") + yz_istekler::durumEtiketi(i.durum));
      ogeler::rol(m, ogeler::Rol::metin, QStringLiteral("font-size:14px;"));
      wv->addWidget(m);
      const QString &not_ = i.adminNotu;
      if (!not_.isEmpty()) {
        auto *n = new QLabel(QStringLiteral("Ekip: ") + not_, w);
        n->setObjectName(QStringLiteral("ekipNotu"));
        n->setTextFormat(Qt::PlainText);
        n->setWordWrap(true);
        ogeler::rol(n, ogeler::Rol::basariKoyu, QStringLiteral("font-size:12px;"));
        wv->addWidget(n);
      }
      gidenDuzeni_->addWidget(w);
    }
  }
}
