/*
 * Shows employees' shifts and earnings over a range as a summary line and a table whose rows
 * unfold into single shifts. _yukle() fetches the rows and ciz() draws them from the fields alone,
 * replacing the whole body under govde_ each time. A new range or bolum_ loads again; the search
 * text, the type buttons and the open row only redraw what is already held. Overlapping loads are
 * told apart by the counter yukleme_, so that only the latest one may change the fields.
 */
#include "raporlar/calisan_gecmisi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "raporlar/isletme_gecmis_mesai.h"
#include "raporlar/raporlar_arka.h"
#include "tema/tema.h"
#include "veri/havuz.h"
#include "zemvar/deger.h"
#include "zemvar/metin.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace calisan_gecmisi {

// Types keep the order in which the rows first show them: rows of types A, B, A give A, B.
QStringList turler(const QList<Json> &satirlar) {
  QStringList t;
  for (const Json &s : satirlar) {
    const QString k = raporlar_arka::calisanSatiri(s).tur;
    if (!t.contains(k)) t << k;
  }
  return t;
}

}  // namespace calisan_gecmisi

namespace {

using isletme_gecmis_mesai::TiklananSatirG;
using isletme_gecmis_mesai::yaziG;

// Whole numbers of the rows are shown without a fraction.
QString cgTam(double d) {
  // A number for which tamKisim gives no value is shown as 0.
  const std::optional<qint64> t = json::tamKisim(d);
  return QString::number(t.value_or(0));
}

}  // namespace

CalisanGecmisi::CalisanGecmisi(QString kod, QString ilk, QString son, QString bolum, QString arama,
                               QWidget *ust)
    : QWidget(ust),
      kod_(std::move(kod)),
      ilk_(std::move(ilk)),
      son_(std::move(son)),
      bolum_(std::move(bolum)),
      arama_(std::move(arama)) {
  setObjectName(QStringLiteral("CalisanGecmisi"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // Drawn before the load, so that the read state is there while the answer is awaited.
  ciz();
  // A QCoro task starts at once and runs on when its handle is dropped, so nothing needs to hold
  // it.
  _yukle();
}

void CalisanGecmisi::girdiAyarla(QString ilk, QString son, QString bolum, QString arama) {
  // Compared before the moves below overwrite the fields. When the search changes together with
  // the range, only the load runs: its drawing at the end applies the new search as well.
  const bool yeni = ilk != ilk_ || son != son_ || bolum != bolum_;
  ilk_ = std::move(ilk);
  son_ = std::move(son);
  bolum_ = std::move(bolum);
  const bool aramaDegisti = arama != arama_;
  arama_ = std::move(arama);
  if (yeni)
    _yukle();
  else if (aramaDegisti)
    ciz();
}

QCoro::Task<> CalisanGecmisi::_yukle() {
  // The widget can be destroyed while the answer is awaited; after the wait no member may be
  // touched until this pointer has been checked.
  QPointer<CalisanGecmisi> ben(this);
  // Each load takes the next number. If load 2 starts while load 1 waits, load 1 comes back with 1
  // against 2 and leaves without a change, whichever answer arrives first.
  const quint64 no = ++yukleme_;
  QList<Json> c;
  try {
    c = co_await raporlar_arka::calisanGecmisi(kod_, ilk_, son_, bolum_);
  } catch (...) {
    const QString m = isletme_gecmis_mesai::okumaHatasiG(std::current_exception());
    if (!ben || no != ben->yukleme_) co_return;
    // The rows of an earlier answer stay; the error stands in their place.
    hata_ = m;
    ciz();
    co_return;
  }
  if (!ben || no != yukleme_) co_return;
  // Only a good answer clears the error; until then every redraw, also one for a new search, shows
  // it again.
  hata_.clear();
  satirlar_ = std::move(c);
  ciz();
}

QList<Json> CalisanGecmisi::suzulmus() const {
  QList<Json> l;
  if (!satirlar_) return l;
  // Trimmed, so a search of blanks filters nothing. The name goes through the same kucukGenel as
  // the search, and a match anywhere in it counts.
  const QString ara = metin::kucukGenel(arama_.trimmed());
  for (const Json &s : *satirlar_) {
    const raporlar_arka::CalisanSatiri c = raporlar_arka::calisanSatiri(s);
    // An empty choice means all types, not none.
    if (!secilen_.isEmpty() && !secilen_.contains(c.tur)) continue;
    if (!ara.isEmpty() && !metin::kucukGenel(c.adSoyad).contains(ara)) continue;
    l << s;
  }
  return l;
}

// Several types can be chosen at once; taking back the last one brings all rows again.
void CalisanGecmisi::turDegistir(const QString &tur) {
  if (secilen_.contains(tur))
    secilen_.remove(tur);
  else
    secilen_.insert(tur);
  ciz();
}

void CalisanGecmisi::ac(qint64 id) {
  // Kept by id and not by position, so the same row is open after a filter or a reload. Opening
  // another row replaces the id, which closes the first.
  if (acik_ == id)
    acik_.reset();
  else
    acik_ = id;
  ciz();
}

void CalisanGecmisi::ciz() {
  // The redraw can come from a click on a button or row inside the old body, whose handler is
  // still running; deleting the body directly here would destroy the clicked widget under it.
  if (govde_) bilesenler::cikarSonraSil(govde_);
  govde_ = new QWidget(this);
  auto *dz = new QVBoxLayout(govde_);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(6);
  duzen_->addWidget(govde_);
  // A child added to a parent already on screen starts hidden; shown here, it does not wait for
  // the event loop.
  govde_->show();
  // A failed read, also a re-read, shows in the read state in place of the
  // rows.
  if (!hata_.isEmpty() || !satirlar_) {
    auto *y = OkumaDurumu::cizilen(
        QStringLiteral("yukleniyor"), hata_, [this] { return _yukle(); }, this, govde_);
    dz->addWidget(y);
    Q_EMIT cizildi();
    return;
  }
  // Taken from all rows, not the filtered ones, or choosing one type would remove the buttons of
  // the others. With a single type there is nothing to choose between.
  const QStringList turler = calisan_gecmisi::turler(*satirlar_);
  if (turler.size() >= 2) {
    auto *t = new QWidget(govde_);
    t->setObjectName(QStringLiteral("turler"));
    auto *ak = new ogeler::AkisDuzeni(t, 6);
    for (const QString &tur : turler) {
      auto *h = isletme_gecmis_mesai::hapDugme(
          tur, secilen_.contains(tur), [this, tur] { turDegistir(tur); }, 14, t);
      h->setObjectName(QStringLiteral("tur:") + tur);
      ak->addWidget(h);
    }
    dz->addWidget(t);
  }
  const QList<Json> l = suzulmus();
  // The totals cover the filtered rows only, so they follow the search and the chosen types.
  // Minutes are added as numbers and formatted once: 480 and 450 go to calisanlar::sure as 930.
  double mesai = 0, dk = 0, hakedis = 0;
  QList<raporlar_arka::CalisanSatiri> satirlar;
  satirlar.reserve(l.size());
  for (const Json &s : l) {
    satirlar << raporlar_arka::calisanSatiri(s);
    mesai += satirlar.back().mesai;
    dk += satirlar.back().dk;
    hakedis += satirlar.back().hakedis;
  }
  auto *ozet = new QLabel(govde_);
  ozet->setObjectName(QStringLiteral("ozet"));
  ozet->setTextFormat(Qt::RichText);
  // The label reads rich text, so the texts are escaped first and the bold tags put round them
  // afterwards.
  ozet->setText((QString::number(l.size()) + QStringLiteral(" çalışan · ") + cgTam(mesai) +
                 QStringLiteral(" mesai · ") + calisanlar::sure(dk) + QStringLiteral(" · Hakediş toplamı "))
                    .toHtmlEscaped() +
                QStringLiteral("<b>") + para::metin(hakedis).toHtmlEscaped() + QStringLiteral("</b>"));
  ogeler::rol(ozet, ogeler::Rol::zemin, QStringLiteral("padding:6px 10px;border-radius:6px;"));
  dz->addWidget(ozet);
  // The summary above stays, with zero employees, also when only the filter has left nothing.
  if (l.isEmpty()) {
    auto *b = yaziG(QStringLiteral("Bu aralıkta kayıt yok."), govde_, ogeler::Rol::ikincil);
    b->setObjectName(QStringLiteral("bos"));
    dz->addWidget(b);
    Q_EMIT cizildi();
    return;
  }
  // The numbers 4, 2, 1, 2, 2, 2, 2 are repeated as stretch factors in the rows below; change both
  // together, or the columns no longer stand under their headings.
  dz->addWidget(stok_ortak::tabloBasi({{QStringLiteral("Çalışan"), 4, Qt::AlignLeft},
                                       {QStringLiteral("Tür"), 2, Qt::AlignLeft},
                                       {QStringLiteral("Mesai"), 1, Qt::AlignLeft},
                                       {QStringLiteral("Süre"), 2, Qt::AlignLeft},
                                       {QStringLiteral("Geç"), 2, Qt::AlignLeft},
                                       {QStringLiteral("Ek mesai"), 2, Qt::AlignLeft},
                                       {QStringLiteral("Hakediş"), 2, Qt::AlignRight}},
                                      govde_));
  for (const raporlar_arka::CalisanSatiri &s : satirlar) {
    // The click comes when the local list is long gone, so the handler holds the id by value.
    const qint64 id = s.id;
    auto *satir = new TiklananSatirG<QWidget>([this, id] { ac(id); }, govde_);
    satir->setObjectName(QStringLiteral("calisan:") + QString::number(id));
    auto *y = new QHBoxLayout(satir);
    y->setContentsMargins(8, 4, 8, 4);
    auto *adKutu = new QLabel(satir);
    adKutu->setObjectName(QStringLiteral("ad"));
    adKutu->setTextFormat(Qt::RichText);
    adKutu->setText(QStringLiteral("<span style=\"font-weight:500\">") + s.adSoyad.toHtmlEscaped() +
                    QStringLiteral("</span><small> No ") + s.no.toHtmlEscaped() + QStringLiteral("</small>"));
    ogeler::rol(adKutu, ogeler::Rol::metin);
    y->addWidget(adKutu, 4);
    y->addWidget(yaziG(s.tur, satir), 2);
    y->addWidget(yaziG(cgTam(s.mesai), satir), 1);
    auto *sure = yaziG(calisanlar::sure(s.dk), satir);
    sure->setObjectName(QStringLiteral("sure"));
    y->addWidget(sure, 2);
    const double gec = s.gec;
    // With gec 2 and gecDk 15 the cell reads "2 kez · 15 dk"; without a late start it is a dash.
    auto *g = yaziG(gec > 0 ? cgTam(gec) + QStringLiteral(" kez · ") + cgTam(s.gecDk) + QStringLiteral(" dk")
                            : QStringLiteral("-"),
                    satir);
    g->setObjectName(QStringLiteral("gec"));
    y->addWidget(g, 2);
    const double ek = s.ekDk;
    auto *e = yaziG(ek > 0 ? cgTam(ek) + QStringLiteral(" dk") : QStringLiteral("-"), satir);
    e->setObjectName(QStringLiteral("ek"));
    y->addWidget(e, 2);
    auto *hk = new QWidget(satir);
    auto *hy = new QVBoxLayout(hk);
    hy->setContentsMargins(0, 0, 0, 0);
    hy->setSpacing(0);
    auto *tutar = yaziG(para::metin(s.hakedis), hk, ogeler::Rol::metin, QStringLiteral("font-weight:600;"));
    tutar->setObjectName(QStringLiteral("hakedis"));
    tutar->setAlignment(Qt::AlignRight);
    hy->addWidget(tutar);
    // Every pay type other than "saatlik" is labelled monthly.
    auto *ucret = yaziG((s.ucretTuru == u"saatlik" ? QStringLiteral("saatlik ") : QStringLiteral("aylık ")) +
                            para::metin(s.ucret),
                        hk, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"));
    ucret->setObjectName(QStringLiteral("ucret"));
    ucret->setAlignment(Qt::AlignRight);
    hy->addWidget(ucret);
    y->addWidget(hk, 2);
    dz->addWidget(satir);
    // The box is the row's sibling, placed right after it, so a click on a shift does not reach
    // the row and fold it.
    if (acik_ && *acik_ == id) {
      auto *kutu = new QFrame(govde_);
      kutu->setObjectName(QStringLiteral("mesailer"));
      // QLabel is a QFrame too; the name in the selector keeps the rounding off the lines inside.
      ogeler::rol(kutu, ogeler::Rol::acikPencere, QStringLiteral("QFrame#mesailer{border-radius:6px;}"));
      auto *ky = new QVBoxLayout(kutu);
      ky->setContentsMargins(12, 6, 12, 6);
      if (s.mesailer.isEmpty())
        ky->addWidget(yaziG(QStringLiteral("Mesai yok."), kutu, ogeler::Rol::ikincil,
                            QStringLiteral("font-size:11px;")));
      for (const raporlar_arka::MesaiKaydi &m : s.mesailer) {
        const qint64 bas = m.baslangic;
        QString t = tema::tarihMetni(bas) + QLatin1Char(' ') + tema::saatMetni(bas);
        // Only the start carries its date, so a shift that runs past midnight shows just the hour
        // of its end. One without an end is still going on.
        t += QStringLiteral(" – ") + (m.bitis ? tema::saatMetni(*m.bitis) : QStringLiteral("sürüyor"));
        t += QStringLiteral(" · ") + calisanlar::sure(m.dk);
        if (m.gecDk > 0) t += QStringLiteral(" · ") + cgTam(m.gecDk) + QStringLiteral(" dk geç");
        if (m.ekDk > 0) t += QStringLiteral(" · ek ") + cgTam(m.ekDk) + QStringLiteral(" dk");
        auto *ml = yaziG(t, kutu, ogeler::Rol::metin, QStringLiteral("font-size:11px;"));
        ml->setObjectName(QStringLiteral("mesai"));
        ky->addWidget(ml);
      }
      dz->addWidget(kutu);
    }
  }
  Q_EMIT cizildi();
}
