/*
 * Builds two widgets that show what was sent to the AI: one for a single answer and one for the
 * stored sending records. The record list makes an instance of the single-answer view for each
 * record, so both show the data in the same way. Panels are made by builder functions handed to
 * YzAcilir. In the record list, opening the panel starts yukle(), which stores either records or a
 * failure and then refreshes the panel, and govde() draws whatever state it finds.
 */
#include "asistan/yz_gonderilen.h"

#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "asistan/asistan_arka.h"
#include "asistan/yz_parcalar.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"

namespace yz_gonderilen {

// A count below 1 gives the bare title; 3 appends "(sorunuzdan 3 kişisel bilgi gizlendi; ...)", so
// the note about hidden data appears only when something was hidden.
QString baslik(int gizlenen) {
  QString s = QStringLiteral("Asistana ne gönderildi?");
  if (gizlenen >= 1)
    s += QStringLiteral(" (sorunuzdan ") + QString::number(gizlenen) +
         QStringLiteral(" kişisel bilgi gizlendi; kurye adları Kurye No olarak gitti)");
  return s;
}

}  // namespace yz_gonderilen

namespace {
QLabel *_yazi(const QString &metin, QWidget *ust, bool kalin = false) {
  auto *l = new QLabel(ust);
  // Plain text keeps tags inside a question or a tool result as literal characters.
  l->setTextFormat(Qt::PlainText);
  l->setText(metin);
  l->setWordWrap(true);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ogeler::rol(l, ogeler::Rol::ikincil,
              kalin ? QStringLiteral("font-size:12px;font-weight:600;") : QStringLiteral("font-size:12px;"));
  return l;
}
}  // namespace

YzGonderilenVeri::YzGonderilenVeri(YzGonderilen veri, QWidget *ust) : QWidget(ust), veri_(std::move(veri)) {
  setObjectName(QStringLiteral("GonderilenVeri"));
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 6, 0, 0);
  auto *cizgi = new QFrame(this);
  cizgi->setFrameShape(QFrame::HLine);
  ogeler::rol(cizgi, ogeler::Rol::kart, QStringLiteral("max-height:1px;border:none;border-top:1px solid;"));
  l->addWidget(cizgi);
  auto *b = _yazi(yz_gonderilen::baslik(veri_.gizlenen), nullptr);
  b->setObjectName(QStringLiteral("gonderilenBaslik"));
  acilir_ = new YzAcilir(
      b,
      [this](QWidget *u) {
        auto *g = new QWidget(u);
        auto *v = new QVBoxLayout(g);
        v->setContentsMargins(0, 0, 0, 0);
        auto *soru = new QLabel(g);
        soru->setObjectName(QStringLiteral("sorunuz"));
        soru->setTextFormat(Qt::RichText);
        soru->setWordWrap(true);
        soru->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // This label is rich text because of the bold prefix, so the question must be escaped: a
        // typed "<b>" would otherwise turn into formatting.
        soru->setText(QStringLiteral("<b>Sorunuz: </b>") + veri_.soru.toHtmlEscaped());
        ogeler::rol(soru, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
        v->addWidget(soru);
        if (veri_.araclar.isEmpty()) v->addWidget(_yazi(QStringLiteral("Bu cevap için veri okunmadı."), g));
        for (const asistan_arka::AracOkumasi &a : veri_.araclar) {
          auto *ad = _yazi(a.satir, g, true);
          ad->setObjectName(QStringLiteral("aracAdi"));
          v->addWidget(ad);
          auto *k = new QScrollArea(g);
          k->setWidgetResizable(true);
          k->setMaximumHeight(192);
          // Made without a parent because QScrollArea::setWidget takes ownership of it. Long
          // results scroll inside the 192 pixel limit set above.
          auto *sonuc = _yazi(a.sonuc, nullptr);
          sonuc->setObjectName(QStringLiteral("aracSonucu"));
          ogeler::rol(sonuc, ogeler::Rol::zemin,
                      QStringLiteral("font-family:monospace;font-size:11pt;padding:4px;"));
          k->setWidget(sonuc);
          v->addWidget(k);
        }
        auto *kapanis = new QLabel(g);
        kapanis->setObjectName(QStringLiteral("kapanis"));
        kapanis->setWordWrap(true);
        kapanis->setTextFormat(Qt::RichText);
        kapanis->setText(
            QStringLiteral("Bunların dışında yapay zekâya hiçbir veri gitmez. Ad, telefon, TC no, "
                           "e-posta, IBAN ve adres süzgeçten geçirilir. <a href=\"ayrinti\">Ayrıntı</a>"));
        ogeler::rol(kapanis, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
        // The href is only a trigger, not an address: QLabel emits linkActivated and the handler
        // ignores the link text and opens its own fixed page.
        QObject::connect(kapanis, &QLabel::linkActivated, kapanis,
                         [](const QString &) { isletme_ekleri::webdeAc(QStringLiteral("/yapay-zeka")); });
        v->addWidget(kapanis);
        return g;
      },
      false, {}, this);
  l->addWidget(acilir_);
}

YzGonderimKayitlari::YzGonderimKayitlari(QString kod, int mesajSayisi, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), mesajSayisi_(mesajSayisi) {
  setObjectName(QStringLiteral("GonderimKayitlari"));
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  auto *kutu = new YzKutu(this);
  auto *b = new QLabel(QStringLiteral("Gönderim kaydı (denetim): yapay zekâya giden her şey"));
  ogeler::rol(b, ogeler::Rol::metin, QStringLiteral("font-weight:600;"));
  acilir_ = new YzAcilir(
      b, [this](QWidget *u) { return govde(u); }, false,
      [this](bool acik) {
        // acik_ must follow the panel, since mesajSayisiAyarla() uses it to decide whether a new
        // message is worth a read.
        acik_ = acik;
        if (acik) yukle();
      },
      kutu);
  kutu->icerik()->addWidget(acilir_);
  l->addWidget(kutu);
}

void YzGonderimKayitlari::mesajSayisiAyarla(int n) {
  if (n == mesajSayisi_) return;
  mesajSayisi_ = n;
  // A closed list only remembers the number; the next opening reads anyway.
  if (acik_) yukle();
}

QWidget *YzGonderimKayitlari::govde(QWidget *ust) {
  auto *g = new QWidget(ust);
  auto *v = new QVBoxLayout(g);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(
      _yazi(QStringLiteral("Her soruda yapay zekâya gönderilen verinin aynısı burada 1 yıl saklanır; "
                           "panelden kimse değiştiremez ya da silemez. Denetimde gösterebilirsiniz."),
            g));
  // An unset kayitlar_ means no read has succeeded yet, while an empty list means a read found no
  // records. The two get different object names and texts.
  if (!kayitlar_ || kayitlar_->isEmpty()) {
    auto *o = new OkumaDurumu(nullptr, g);
    o->setObjectName(kayitlar_ ? QStringLiteral("kayitYok") : QStringLiteral("kayitOkumasi"));
    o->kenarlariAyarla(0, 0, 0, 0);
    o->yenidenDenemeAyarla([this] { yukle(); });
    if (kayitlar_)
      o->bos(QStringLiteral("Henüz kayıt yok."));
    else if (hata_)
      o->hata(hata_);
    v->addWidget(o);
    return g;
  }
  for (const asistan_arka::GonderimKaydi &k : std::as_const(*kayitlar_)) {
    auto *kutu = new QFrame(g);
    kutu->setObjectName(QStringLiteral("kayit"));
    ogeler::rol(kutu, ogeler::Rol::kart, QStringLiteral("#kayit{border-radius:6px;}"));
    auto *kl = new QVBoxLayout(kutu);
    kl->setContentsMargins(8, 6, 8, 6);
    // Copied for the lambda, because yukle() can replace kayitlar_ while this row still exists.
    const YzGonderilen veri = k.veri;
    auto *baslik = _yazi(k.baslik, nullptr);
    baslik->setObjectName(QStringLiteral("kayitBasligi"));
    kl->addWidget(new YzAcilir(
        baslik, [veri](QWidget *u) { return new YzGonderilenVeri(veri, u); }, false, {}, kutu));
    v->addWidget(kutu);
  }
  return g;
}

QCoro::Task<> YzGonderimKayitlari::yukle() {
  QPointer<YzGonderimKayitlari> ben(this);
  const QString kod = kod_;
  // Numbers the read. If read 1 answers after read 2 has started, 1 no longer equals istek_ and
  // its answer is dropped.
  const int istek = ++istek_;
  ++okuma_;
  QList<asistan_arka::GonderimKaydi> satirlar;
  std::exception_ptr hata;
  try {
    satirlar = co_await asistan_arka::gonderimKayitlari(kod);
  } catch (...) {
    // Kept for later, so that a failure passes the same checks for a destroyed widget and a newer
    // read as a success does.
    hata = std::current_exception();
  }
  if (!ben || istek != ben->istek_) co_return;
  if (hata) {
    // Records read before stay, silently; before any the failure shows,
    // never an empty list.
    if (ben->kayitlar_) co_return;
    ben->hata_ = hata;
  } else {
    ben->hata_ = nullptr;
    ben->kayitlar_ = satirlar;
  }
  // Comes after the state is stored, because govde() reads kayitlar_ and hata_.
  ben->acilir_->yenile();
}
