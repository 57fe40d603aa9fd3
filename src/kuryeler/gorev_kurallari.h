// The courier firm's task and shift rules: a small round "i" button that
// opens a dialog with the rules text the platform publishes in its file
// storage, downloaded once per run and drawn as headings, warnings and rules.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <optional>

namespace teslim_kurye {

// A file of the bucket "uygulamalar" as strict UTF-8 text; nothing for any
// failure.
QCoro::Task<std::optional<QString>> metinIndir(QString yol);

// The rules text: the cached one, else the first file, else the second; a
// text that arrives is kept for the run.
QCoro::Task<std::optional<QString>> kurallariGetir();
// Tests: forget the kept text.
void kurallariUnut();

struct KuralOgesi {
  enum class Tur { uyari, baslik, kural };
  Tur tur;
  QString metin;
  bool operator==(const KuralOgesi &) const = default;
};
// The items of a rules text: lines trimmed, empty ones and the title dropped.
QList<KuralOgesi> kuralOgeleri(const QString &metin);

}  // namespace teslim_kurye

// The drawn items of a rules text.
class KuralListesi : public QWidget {
  Q_OBJECT
 public:
  explicit KuralListesi(const QString &metin, QWidget *ust = nullptr);
};

class GorevKurallariDugmesi : public QToolButton {
  Q_OBJECT
 public:
  explicit GorevKurallariDugmesi(QWidget *ust = nullptr);
  // Opens the rules dialog over the window; completes when it closes.
  QCoro::Task<> ac();
};
