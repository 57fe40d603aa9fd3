#include "ortak/kasa/kasa_ekrani_izgara.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QSet>

#include "ortak/kasa/kasa_ortak.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/urun_simgesi.h"
#include "veri/urunler.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace kasa_ekrani {

Urun Urun::oku(const Json &m) {
  Urun u;
  u.ham = m;
  u.ad = deger::metinHali(json::uye(m, "ad"));
  u.adKucuk = kasa_ortak::trKucuk(u.ad);
  u.barkod = deger::metinHali(json::uye(m, "barkod"));
  u.kategori = deger::metinHali(json::uye(m, "kategori"));
  u.idYazi = deger::metinHali(json::uye(m, "id"));
  u.gorsel = json::metin(json::uye(m, "gorsel"));
  return u;
}

QStringList kategoriler(const QList<Urun> &urunler) {
  QStringList l;
  QSet<QString> gorulen;
  for (const Urun &u : urunler) {
    if (u.kategori.isEmpty() || gorulen.contains(u.kategori)) continue;
    gorulen.insert(u.kategori);
    l << u.kategori;
  }
  return l;
}

QList<const Urun *> gorunen(const QList<Urun> &urunler, const std::optional<QString> &grup,
                            const QString &arama, const std::optional<UzakArama> &uzak) {
  const QString metin = arama.trimmed();
  const QString anahtar = kasa_ortak::trKucuk(metin);
  QList<const Urun *> sonuc;
  sonuc.reserve(urunler.size());
  for (const Urun &u : urunler) {
    if (grup && u.kategori != *grup) continue;
    if (!anahtar.isEmpty() && !u.adKucuk.contains(anahtar) && u.barkod != metin) continue;
    sonuc.append(&u);
  }
  if (anahtar.isEmpty() || !uzak || uzak->metin != metin) return sonuc;
  QSet<QString> idler;
  for (const Urun *u : sonuc) idler.insert(u->idYazi);
  for (const Urun &u : uzak->urunler) {
    if (grup && u.kategori != *grup) continue;
    if (idler.contains(u.idYazi)) continue;
    sonuc.append(&u);
  }
  return sonuc;
}

QString rafSatiri(const QString &raf) {
  QStringList parcalar;
  for (const QString &p : raf.split(QLatin1Char('|'))) {
    if (!p.isEmpty() && p[0].isDigit()) {
      parcalar << QStringLiteral("raf") + p;
    } else {
      QString s = p;
      s.erase(std::remove_if(s.begin(), s.end(), [](QChar c) { return c.isSpace(); }), s.end());
      parcalar << kasa_ortak::trKucuk(s);
    }
  }
  return parcalar.join(QLatin1Char(' '));
}

// ------------------------------------------------------------------ model

IzgaraModeli::IzgaraModeli(QObject *ust) : QAbstractListModel(ust) {
  connect(&UrunGorselleri::ortak(), &UrunGorselleri::geldi, this, &IzgaraModeli::resimGeldi);
}

int IzgaraModeli::rowCount(const QModelIndex &ust) const { return ust.isValid() ? 0 : int(hucreler_.size()); }

QVariant IzgaraModeli::data(const QModelIndex &i, int rol) const {
  const Hucre *h = hucre(i.row());
  if (!h) return {};
  if (rol == Qt::DisplayRole) return h->urun ? h->urun->ad : h->etiket;
  if (rol == Qt::ToolTipRole && h->tur == Hucre::Tur::Grup) return h->etiket;
  return {};
}

void IzgaraModeli::hucreleriAyarla(QList<Hucre> hucreler) {
  beginResetModel();
  hucreler_ = std::move(hucreler);
  endResetModel();
}

const Hucre *IzgaraModeli::hucre(int satir) const {
  return satir >= 0 && satir < hucreler_.size() ? &hucreler_[satir] : nullptr;
}

int IzgaraModeli::urunSayisi() const {
  int n = 0;
  for (const Hucre &h : hucreler_) n += h.tur == Hucre::Tur::Urun;
  return n;
}

const QPixmap *IzgaraModeli::resim(const QString &yol) const {
  const auto it = resimler_.constFind(yol);
  return it == resimler_.cend() ? nullptr : &*it;
}

void IzgaraModeli::resimIste(const QString &yol) {
  if (yol.isEmpty() || resimler_.contains(yol) || bekleyen_.contains(yol) || bozuk_.contains(yol)) return;
  auto &gorseller = UrunGorselleri::ortak();
  if (const QByteArray *veri = gorseller.veri(yol)) {
    QPixmap p;
    if (p.loadFromData(*veri) && !p.isNull())
      resimler_.insert(yol, p.scaled(160, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
      bozuk_.insert(yol);
    return;
  }
  bekleyen_.insert(yol);
  gorseller.iste(yol);
}

void IzgaraModeli::resimGeldi(const QString &yol, bool tamam) {
  if (!bekleyen_.remove(yol)) return;
  const QByteArray *veri = UrunGorselleri::ortak().veri(yol);
  QPixmap p;
  if (tamam && veri && p.loadFromData(*veri) && !p.isNull())
    resimler_.insert(yol, p.scaled(160, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  else
    bozuk_.insert(yol);
  for (int i = 0; i < hucreler_.size(); ++i) {
    const Hucre &h = hucreler_[i];
    if (h.urun && h.urun->gorsel == yol) Q_EMIT dataChanged(index(i), index(i));
  }
}

// ------------------------------------------------------------------ painting

QSize IzgaraCizeri::sizeHint(const QStyleOptionViewItem &s, const QModelIndex &) const {
  return s.decorationSize.isValid() && s.decorationSize.width() > 16 ? s.decorationSize : QSize(150, 160);
}

void IzgaraCizeri::paint(QPainter *p, const QStyleOptionViewItem &s, const QModelIndex &i) const {
  auto *model = qobject_cast<const IzgaraModeli *>(i.model());
  const Hucre *h = model ? model->hucre(i.row()) : nullptr;
  if (!h) return;
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  const QRectF kutu = QRectF(s.rect).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath yol;
  yol.addRoundedRect(kutu, 12, 12);
  QFont f = s.font;
  if (h->tur != Hucre::Tur::Urun) {
    QColor zemin = renk::rol(renk::Rol::yuzey), yazi = renk::rol(renk::Rol::metin);
    std::optional<QColor> halka;
    if (h->tur == Hucre::Tur::Gruplar) {
      if (h->acik) {
        zemin = renk::rol(renk::Rol::zemin);
        halka = renk::rol(renk::Rol::metinIkincil);
      } else if (h->secili) {
        zemin = renk::rol(renk::Rol::markaAcik);
        yazi = renk::marka();
        halka = renk::marka();
      }
      f.setPixelSize(18);
      f.setBold(true);
    } else {
      zemin = h->secili ? renk::marka() : renk::rol(renk::Rol::zemin);
      yazi = h->secili ? renk::rol(renk::Rol::markaUstu) : renk::rol(renk::Rol::metin);
      f.setPixelSize(15);
      f.setWeight(QFont::DemiBold);
    }
    p->fillPath(yol, zemin);
    if (halka) {
      p->setPen(QPen(*halka, 2));
      p->drawPath(yol);
    }
    p->setPen(yazi);
    p->setFont(f);
    urun_simgesi::kesikYaz(p, s.rect.adjusted(8, 8, -8, -8), h->etiket, 3,
                           Qt::AlignHCenter | Qt::AlignVCenter);
    p->restore();
    return;
  }

  const Urun &u = *h->urun;
  p->fillPath(yol, renk::rol(renk::Rol::yuzey));
  if (s.state & QStyle::State_MouseOver) {
    QColor c = renk::marka();
    c.setAlphaF(0.06);
    p->fillPath(yol, c);
  }
  p->setPen(QPen(renk::rol(renk::Rol::kenar), 1));
  p->drawPath(yol);
  const QRect r = s.rect;
  const QRect resimAlani(r.left() + 6, r.top() + 6, r.width() - 12, 80);
  const QPixmap *resim = nullptr;
  if (!u.gorsel.isEmpty() && model) {
    resim = model->resim(u.gorsel);
    if (!resim && !model->resimBozuk(u.gorsel)) {
      const_cast<IzgaraModeli *>(model)->resimIste(u.gorsel);
      resim = model->resim(u.gorsel);  // one the shared cache held is here at once
    }
  }
  if (resim) {
    const QPixmap &pm = *resim;
    const QSize boy = pm.size().scaled(resimAlani.size(), Qt::KeepAspectRatio);
    p->drawPixmap(QRect(resimAlani.center() - QPoint(boy.width() / 2, boy.height() / 2), boy), pm);
  } else {
    QPainterPath arka;
    arka.addRoundedRect(resimAlani, 8, 8);
    p->fillPath(arka, renk::rol(renk::Rol::zemin));
    if (u.simge.isEmpty()) const_cast<Urun &>(u).simge = kasa_ortak::urunSimgesi(u.ad, u.kategori);
    QFont sf = s.font;
    sf.setPixelSize(36);
    p->setFont(sf);
    p->setPen(renk::rol(renk::Rol::metin));
    urun_simgesi::ciz(p, resimAlani, u.simge);
  }
  QFont af = s.font;
  af.setPixelSize(14);
  af.setWeight(QFont::DemiBold);
  p->setFont(af);
  p->setPen(renk::rol(renk::Rol::metin));
  urun_simgesi::kesikYaz(p, QRect(r.left() + 8, resimAlani.bottom() + 4, r.width() - 16, 36), u.ad, 2,
                         Qt::AlignLeft);

  const QRect alt(r.left() + 8, r.bottom() - 30, r.width() - 16, 26);
  QFont ff = s.font;
  ff.setPixelSize(15);
  ff.setBold(true);
  p->setFont(ff);
  p->setPen(renk::marka());
  p->drawText(alt, Qt::AlignLeft | Qt::AlignVCenter, para::tl2(sayiOku(json::uye(u.ham, "fiyat"))));
  QFont kf = s.font;
  kf.setPixelSize(10);
  p->setFont(kf);
  p->setPen(renk::rol(renk::Rol::metinIkincil));
  const Json &stok = json::uye(u.ham, "stok");
  const QString sayac = para::sayiTr(sayiOku(json::uye(u.ham, "bugun"))) + QLatin1Char('/') +
                        (stok.is_null() ? QStringLiteral("—") : para::sayiTr(sayiOku(stok)));
  const QString raf = json::metin(json::uye(u.ham, "raf"));
  if (raf.isEmpty()) {
    p->drawText(alt, Qt::AlignRight | Qt::AlignVCenter, sayac);
  } else {
    p->drawText(alt.adjusted(0, 0, 0, -13), Qt::AlignRight | Qt::AlignVCenter, sayac);
    p->drawText(alt.adjusted(0, 13, 0, 0), Qt::AlignRight | Qt::AlignVCenter, rafSatiri(raf));
  }
  p->restore();
}

// ------------------------------------------------------------------ view

UrunIzgarasi::UrunIzgarasi(QWidget *ust) : QListView(ust), model_(new IzgaraModeli(this)) {
  setObjectName(QStringLiteral("urunIzgarasi"));
  setModel(model_);
  setItemDelegate(new IzgaraCizeri(this));
  setViewMode(QListView::IconMode);
  setResizeMode(QListView::Adjust);
  setMovement(QListView::Static);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setSpacing(4);  // half the gap on each side
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  viewport()->setAttribute(Qt::WA_Hover);
  connect(this, &QListView::clicked, this, [this](const QModelIndex &i) {
    if (const Hucre *h = model_->hucre(i.row()); h && dokunuldu) {
      const Hucre kopya = *h;  // the tap may refill the model
      dokunuldu(kopya);
    }
  });
  boyutla();
}

void UrunIzgarasi::resizeEvent(QResizeEvent *olay) {
  QListView::resizeEvent(olay);
  boyutla();
}

void UrunIzgarasi::boyutla() {
  // As many columns as fit with cells of at most 150; the cells share the rest.
  const int genislik = std::max(1, viewport()->width() - 8);
  const int sutun = std::max(1, (genislik + 8) / (150 + 8));
  const int hucre = std::min(150, (genislik - (sutun - 1) * 8) / sutun);
  setGridSize(QSize(hucre + 8, 160 + 8));
  setIconSize(QSize(hucre, 160));
}

}  // namespace kasa_ekrani
