// The widgets of a list kept by what they show. A drawing asks for every
// item in its order with the item's signature (a text of everything its
// widget shows): the widget of an item whose signature is the same stays,
// else a new one is made. At the end of the drawing the widgets not asked for
// go, and the order of the drawing is handed back for the layout, where
// `sirayaDiz` / `izgarayaDiz` touch only the places that changed. A redraw
// that changes one item of hundreds so makes and lays out one widget.
//
//   QWidget *w = ogeler_.al(id, imza, [&] { return new Satir(...); });
//   ...
//   ogeler::sirayaDiz(duzen, ogeler_.bitir([&](QWidget *eski) {
//     duzen->removeWidget(eski);
//     bilesenler::cikarSonraSil(eski);
//   }));
//
// A key stands for one item within a drawing.
#pragma once
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>

class QBoxLayout;
class QGridLayout;

namespace ogeler {

template <typename Anahtar>
class ImzaliOgeler {
 public:
  // The widget of `anahtar`: the kept one while its signature is `imza`,
  // else the one `yap` makes (the old one goes at `bitir`).
  QWidget *al(const Anahtar &anahtar, const QString &imza, const std::function<QWidget *()> &yap) {
    QWidget *w = nullptr;
    if (auto it = eski_.find(anahtar); it != eski_.end() && it->oge && it->imza == imza) {
      w = it->oge;
      eski_.erase(it);
    } else {
      w = yap();
      ++yapilan_;
    }
    yeni_.insert(anahtar, Kayit{imza, w});
    sira_ << w;
    return w;
  }

  // The same, but a kept widget whose signature changed is first handed to
  // `guncelle`, which sets what it shows in place and says whether it could;
  // else `yap` makes a new one. A widget changed in place keeps its place
  // in the layout, so nothing is laid out again.
  QWidget *al(const Anahtar &anahtar, const QString &imza, const std::function<QWidget *()> &yap,
              const std::function<bool(QWidget *)> &guncelle) {
    if (auto it = eski_.find(anahtar);
        it != eski_.end() && it->oge && it->imza != imza && guncelle && guncelle(it->oge)) {
      QWidget *w = it->oge;
      eski_.erase(it);
      yeni_.insert(anahtar, Kayit{imza, w});
      sira_ << w;
      return w;
    }
    return al(anahtar, imza, yap);
  }
  // Ends the drawing: every widget that was not asked for since the last end
  // is handed to `birak` (which takes it out of its layout and deletes it)
  // and forgotten. Returns the widgets in the order they were asked for.
  QList<QWidget *> bitir(const std::function<void(QWidget *)> &birak) {
    for (const Kayit &k : std::as_const(eski_))
      if (k.oge && birak) birak(k.oge);
    eski_ = std::exchange(yeni_, {});
    return std::exchange(sira_, {});
  }

  // Forgets every widget, as when the container that held them went.
  void unut() {
    eski_.clear();
    yeni_.clear();
    sira_.clear();
  }

  // The kept widget of `anahtar` (from the last drawing), or null.
  QWidget *oge(const Anahtar &anahtar) const {
    const auto it = eski_.constFind(anahtar);
    return it == eski_.cend() ? nullptr : it->oge.data();
  }
  bool bos() const { return eski_.isEmpty() && yeni_.isEmpty(); }
  // Widgets made since the object was made (tests and benches).
  int yapilanSayisi() const { return yapilan_; }

 private:
  struct Kayit {
    QString imza;
    QPointer<QWidget> oge;
  };
  QHash<Anahtar, Kayit> eski_, yeni_;
  QList<QWidget *> sira_;
  int yapilan_ = 0;
};

// Lays `sira` into the box layout from position `bas` on, in its order: a
// widget already in its place is not touched, another is taken from where it
// was (or put in new) at its place, so an unchanged list costs no relayout.
// The items after the list's end stay after it (a stretch, a hint).
void sirayaDiz(QBoxLayout *duzen, const QList<QWidget *> &sira, int bas = 0);

// The same into a grid of `sutun` columns, row by row: while the grid holds
// as many cells as the list, a widget new to the grid takes the cell of the
// one there (which stays the caller's to delete) and the others are left
// alone; else the grid is refilled, with the row under the last one taking
// the spare height.
void izgarayaDiz(QGridLayout *izgara, const QList<QWidget *> &sira, int sutun);

}  // namespace ogeler
