/*
 * Shows a business its campaign form and sends a WhatsApp campaign after a confirmation that
 * states the total cost. One record read from the backend drives the drawing: until it arrives the
 * box holds only its heading, an explanation and a possible error. Control runs from a read or a
 * send to the stored record or error text and then to a full redraw, which ends by filling in the
 * cost line and the state of the send button. The three input fields belong to the box and are
 * lent to each drawing, so they have to be taken back before the old body is cleared. Both network
 * calls may outlive the widget, so a guarded pointer is checked after each wait before members are
 * touched.
 */
#include "isletme_ayar/isletme_ayar_para_kampanya.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace ooo = isletme_ayar_odeme_ortak;

namespace kampanya_gonder {

double odul(const QString &metin) { return ooo::sayiCozGercek(json::ss(metin)); }

}  // namespace kampanya_gonder

// The body widget is made before the fields because their change callback leads to _guncelle,
// which searches that body. The fields start hidden under the box itself, and the first _ciz runs
// without a record, so they appear only once _oku has brought one.
KampanyaGonderKutusu::KampanyaGonderKutusu(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("KampanyaGonderKutusu"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  govde_ = new QWidget(this);
  dis->addWidget(govde_);
  QPointer<KampanyaGonderKutusu> ben(this);
  // The guarded pointer turns null when the box is destroyed, so a late change callback does
  // nothing.
  auto degisti = [ben](const QString &) {
    if (ben) ben->_guncelle();
  };
  ooo::AyarKutusu::Ayar b;
  b.etiket = QStringLiteral("Başlık");
  b.ipucu = QStringLiteral("ör. Hafta sonu %20 indirim");
  b.enCokUzunluk = 80;
  b.degisti = degisti;
  baslik_ = new ooo::AyarKutusu(b, this);
  baslik_->setObjectName(QStringLiteral("kampanyaBaslik"));
  ooo::AyarKutusu::Ayar o;
  o.etiket = QStringLiteral("Müşteri başına ödül (₺)");
  o.sayisal = true;
  o.degisti = degisti;
  odul_ = new ooo::AyarKutusu(o, this);
  odul_->setObjectName(QStringLiteral("kampanyaOdul"));
  odul_->metinAyarla(QStringLiteral("1"));
  ooo::AyarKutusu::Ayar m;
  m.etiket = QStringLiteral("Mesaj");
  m.ipucu = QStringLiteral("Kampanya metni (bağlantı ve çıkış satırı kendiliğinden eklenir)");
  m.satir = 3;
  m.enCokUzunluk = 600;
  m.degisti = degisti;
  mesaj_ = new ooo::AyarKutusu(m, this);
  mesaj_->setObjectName(QStringLiteral("kampanyaMesaj"));
  for (QWidget *w :
       {static_cast<QWidget *>(baslik_), static_cast<QWidget *>(odul_), static_cast<QWidget *>(mesaj_)})
    w->hide();
  _ciz();
  _oku();
}

double KampanyaGonderKutusu::odul() const { return kampanya_gonder::odul(odul_->metin()); }

// Counts as 0 until a record has been read, which keeps the cost at zero and the send button off.
int KampanyaGonderKutusu::_onayli() const { return kayit_ ? kayit_->onayli : 0; }

// Sending needs a loaded record, no send in progress, a connected WhatsApp, at least one agreed
// customer, a title that is not blank and a text of 5 or more characters after trimming. For
// example " abcd " trims to 4 characters and leaves the button off, while "abcde" passes.
bool KampanyaGonderKutusu::_gonderilebilir() const {
  return kayit_ && !mesgul_ && kayit_->whatsapp && _onayli() != 0 && !baslik_->metin().trimmed().isEmpty() &&
         mesaj_->metin().trimmed().size() >= 5;
}

// A failed read only sets the error text and redraws, so a record read earlier stays on screen
// beneath the message. The result and the error are kept in locals until the guard has been
// checked, because the box may be gone when the answer comes.
QCoro::Task<> KampanyaGonderKutusu::_oku() {
  QPointer<KampanyaGonderKutusu> ben(this);
  std::optional<isletme_ayar_arka::KampanyaDurumu> c;
  QString hata;
  try {
    c = co_await isletme_ayar_arka::kampanyalarim(kod_);
  } catch (...) {
    hata = ooo::hataYaDa(std::current_exception(), QStringLiteral("Kampanyalar okunamadı."));
  }
  if (!ben) co_return;
  if (!hata.isEmpty()) {
    hata_ = hata;
    _ciz();
    co_return;
  }
  // An answer that is no record shows no campaigns, but never takes away
  // what the box shows.
  if (c || !kayit_) kayit_ = c.value_or(isletme_ayar_arka::KampanyaDurumu{});
  _ciz();
}

// Runs the send from question to result: ask, lock the button, call the backend, then store its
// answer or the error. Without a record there is no customer count to ask about, so it ends at
// once.
QCoro::Task<> KampanyaGonderKutusu::_gonder() {
  if (!kayit_) co_return;
  QPointer<KampanyaGonderKutusu> ben(this);
  const int n = _onayli();
  const double o = odul();
  // The amount named is customers times reward: 120 customers at a reward of 1.5 are asked about
  // as 180 ₺.
  const QString soru = QString::number(n) + QStringLiteral(" müşteriye gönderilecek; ") +
                       ooo::tlKurus(Json(o * n)) +
                       QStringLiteral(" bakiyenizden ayrılır (açılmayanlar 30 günde iade). Gönderilsin mi?");
  const bool evet = co_await ooo::onayla(this, soru);
  if (!ben || !evet) co_return;
  hata_.clear();
  // Set before the redraw so that _gonderilebilir is false and the new send button is drawn
  // disabled; a second click cannot start another send while this one waits.
  mesgul_ = true;
  _ciz();
  const QString baslik = baslik_->metin(), metin = mesaj_->metin();
  const double tutar = odul();
  bool okuGerek = false;
  try {
    std::optional<isletme_ayar_arka::KampanyaDurumu> c =
        co_await isletme_ayar_arka::kampanyaGonder(kod_, baslik, metin, tutar);
    if (!ben) co_return;
    // Only a successful send empties the title and the text. After a failure they stay, so the
    // user can try again without retyping; the reward is kept in both cases.
    baslik_->metinAyarla(QString());
    mesaj_->metinAyarla(QString());
    // The campaign went out; an answer that is no record keeps the count and
    // the balance shown until they are read again.
    if (c)
      kayit_ = std::move(*c);
    else
      okuGerek = true;
  } catch (...) {
    const QString m = ooo::hataYaDa(std::current_exception(), QStringLiteral("Gönderilemedi."));
    // The message is built from the current exception first, then the guard is checked before the
    // first member is written.
    if (!ben) co_return;
    hata_ = m;
  }
  mesgul_ = false;
  _ciz();
  // Started only after the busy flag is cleared and the result drawn. It is not awaited: the
  // coroutine runs on by itself and redraws when its answer comes.
  if (okuGerek) _oku();
}

// Refreshes the cost line and the send button in place, without a redraw, so the field being typed
// in keeps its focus and cursor. Both are looked up by object name and are absent before the first
// record is drawn, in which case nothing happens. With 40 customers and a reward of 2 the line
// reads 40 × 2 ₺ = 80 ₺.
void KampanyaGonderKutusu::_guncelle() {
  const int n = _onayli();
  const double o = odul();
  if (auto *l = govde_->findChild<QLabel *>(QStringLiteral("maliyet")))
    l->setText(QStringLiteral("Tahmini maliyet: ") + QString::number(n) + QStringLiteral(" × ") +
               ooo::tlKurus(Json(o)).toHtmlEscaped() + QStringLiteral(" = <b>") +
               ooo::tlKurus(Json(o * n)).toHtmlEscaped() +
               QStringLiteral("</b>. WhatsApp konuşma ücreti Meta'dan sizin hesabınıza."));
  if (auto *b = govde_->findChild<QPushButton *>(QStringLiteral("gonder"))) b->setEnabled(_gonderilebilir());
}

void KampanyaGonderKutusu::_ciz() {
  for (QWidget *w :
       {static_cast<QWidget *>(baslik_), static_cast<QWidget *>(odul_), static_cast<QWidget *>(mesaj_)}) {
    // The fields move back under the box before the body is cleared; left inside it, they would be
    // cleared along with the old card and the member pointers would dangle.
    w->hide();
    w->setParent(this);
  }
  ayar_ortak::temizle(govde_);
  GolgeliKart *kart = ayar_ortak::golgeliKart(govde_);
  QVBoxLayout *y = kart->duzen();
  y->addWidget(ooo::ayarBasligi(QStringLiteral("Müşterilere kampanya mesajı"), {}, kart));
  y->addWidget(ayar_ortak::yazi(
      QStringLiteral(
          "Sitenizde sipariş verirken \"kampanyalardan haberdar ol\" diyen müşterilere WhatsApp'tan kişiye "
          "özel bağlantıyla mesaj gider. Müşteri mesajı açınca yazdığınız ödül cüzdanına geçer: 200 ₺'yi "
          "geçince IBAN'ına aktarılır (transfer ücreti düşülür) ya da kesintisiz <b>sizin işletmenizde "
          "puana</b> çevirir. Ödül × müşteri sayısı bakiyenizden ayrılır; 30 günde açılmayan ödül iade "
          "edilir. Günde en çok 1 kampanya."),
      kart, ogeler::Rol::ikincil, {}, QStringLiteral("aciklama"), Qt::RichText));
  if (!hata_.isEmpty())
    y->addWidget(ayar_ortak::yazi(hata_, kart, ogeler::Rol::hata, {}, QStringLiteral("hata")));
  // Without a record the fields stay hidden under the box and neither the cost line nor the button
  // exists.
  if (!kayit_) return;
  const isletme_ayar_arka::KampanyaDurumu &k = *kayit_;
  const bool whatsapp = k.whatsapp;
  y->addWidget(ayar_ortak::yazi(
      QStringLiteral("Onaylı müşteri: <b>") + QString::number(_onayli()) +
          QStringLiteral("</b> · WhatsApp: ") +
          (whatsapp ? QStringLiteral("✓ bağlı")
                    : QStringLiteral("<span style=\"color:%1\">bağlı değil (Ayarlar › Bağlantılar)</span>")
                          .arg(tema::renk(tema::Rol::uyariKoyu).name())) +
          QStringLiteral(" · bakiye ") + ooo::tlKurus(Json(k.bakiye)).toHtmlEscaped(),
      kart, {}, QStringLiteral("durum"), Qt::RichText));
  if (!k.puanAcik)
    y->addWidget(ayar_ortak::yazi(
        QStringLiteral("Puan sistemi kapalı: müşteri ödülü yalnız IBAN'a aktarabilir. Ayarlar › "
                       "Sadakat ve kupon > Puan'ı açarsanız ödül işletmenize geri döner."),
        kart, ogeler::Rol::uyari, QStringLiteral("font-size:12pt;"), QStringLiteral("puanKapali")));
  odul_->etiket()->setText(QStringLiteral("Müşteri başına ödül (₺, en az ") + ooo::tlKurus(Json(k.altOdul)) +
                           QStringLiteral(")"));
  baslik_->show();
  odul_->show();
  y->addWidget(new ooo::IkiSutun(baslik_, odul_, 700, kart));
  // Reparenting hides a widget in Qt, so the show call has to come after it.
  mesaj_->setParent(kart);
  mesaj_->show();
  y->addWidget(mesaj_);
  // Created empty under the name that _guncelle looks for; the call at the end of the drawing
  // writes its text.
  y->addWidget(ayar_ortak::yazi(QString(), kart, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;"),
                                QStringLiteral("maliyet"), Qt::RichText));
  QPointer<KampanyaGonderKutusu> ben(this);
  auto *g = ooo::markaDugme(QStringLiteral("Gönder"), [ben] {
    if (ben) ben->_gonder();
  });
  g->setObjectName(QStringLiteral("gonder"));
  g->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  y->addWidget(g);
  for (int i = 0; i < k.kampanyalar.size(); ++i) {
    const isletme_ayar_arka::Kampanya &c = k.kampanyalar[i];
    if (i > 0) y->addWidget(ayar_ortak::cizgi(kart));
    auto *w = new QWidget(kart);
    // Rows are named from 1, so the first campaign in the list is "kampanya:1".
    w->setObjectName(QStringLiteral("kampanya:") + QString::number(i + 1));
    auto *wy = new QVBoxLayout(w);
    wy->setContentsMargins(0, 0, 0, 0);
    wy->setSpacing(2);
    // The line is rich text, so the title and the counts, which arrive as strings, are escaped to
    // keep a "<" in them from being read as markup.
    QString satir = QStringLiteral("<b>") + c.baslik.toHtmlEscaped() + QStringLiteral("</b> · ") +
                    ooo::kisaTarihSaat(Json(c.zaman)) + QStringLiteral(" · ") +
                    c.musteriSayisi.toHtmlEscaped() + QStringLiteral(" müşteri · açan ") +
                    c.acilan.toHtmlEscaped() + QStringLiteral(" · ödül ") + para::metin(c.odul) +
                    QStringLiteral(" · ayrılan ") + para::metin(c.maliyet);
    // The refund is added only when there is one, so a campaign with nothing returned shows no
    // zero amount.
    if (c.iade != 0) satir += QStringLiteral(" · iade ") + para::metin(c.iade);
    wy->addWidget(ayar_ortak::yazi(satir, w, {}, QStringLiteral("ozet"), Qt::RichText));
    wy->addWidget(ayar_ortak::yazi(c.metin, w, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;"),
                                   QStringLiteral("metin")));
    y->addWidget(w);
  }
  // Has to come last, since it finds the cost label and the button created above.
  _guncelle();
}
