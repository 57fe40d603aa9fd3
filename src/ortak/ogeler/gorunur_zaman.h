// A timer that runs only while its widget is shown. A page's clock or its
// redraw of every second costs nothing while another page is in front or the
// window is gone; when the widget is shown again it is brought up to date at
// once (`tazele`) and the timer starts again, so it never shows a stale time.
//
//   ogeler::gorunurkenCalisir(this, saatZamani_, [this] { saatCiz(); });
//
// The timer keeps its interval and its slot; only its start and stop are
// taken over, so the caller does not start it itself.
#pragma once
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

namespace ogeler {

namespace detail {

// Lives as the timer's child: it goes with the timer.
class GorunurZamanSuzgeci : public QObject {
 public:
  GorunurZamanSuzgeci(QWidget *oge, QTimer *zaman, std::function<void()> tazele)
      : QObject(zaman), oge_(oge), zaman_(zaman), tazele_(std::move(tazele)) {
    oge->installEventFilter(this);
  }

  bool eventFilter(QObject *o, QEvent *e) override {
    if (o != oge_) return false;
    if (e->type() == QEvent::Show) {
      if (tazele_) tazele_();
      zaman_->start();
    } else if (e->type() == QEvent::Hide) {
      zaman_->stop();
    }
    return false;
  }

 private:
  QPointer<QWidget> oge_;
  QTimer *zaman_;
  std::function<void()> tazele_;
};

}  // namespace detail

// `zaman` runs while `oge` is shown (a hidden parent hides it too); each
// show first calls `tazele`.
inline void gorunurkenCalisir(QWidget *oge, QTimer *zaman, std::function<void()> tazele) {
  new detail::GorunurZamanSuzgeci(oge, zaman, std::move(tazele));
  if (oge->isVisible())
    zaman->start();
  else
    zaman->stop();
}

}  // namespace ogeler
