/*
 * Builds small pieces of inline-styled HTML, a coloured element or a link, after looking up the
 * colour of the emphasis in the theme.
 */
#include "ortak/ogeler/zengin_yazi.h"

#include "ortak/ogeler/duz_yazi.h"
#include "tema/tema.h"

namespace ogeler {

namespace {
QString renkAdi(Vurgu vurgu) {
  switch (vurgu) {
    case Vurgu::metin:
      return tema::css(tema::Rol::metin);
    case Vurgu::ikincil:
      break;
    case Vurgu::hata:
      return tema::css(tema::Rol::hata);
    case Vurgu::marka:
      return tema::css(tema::Rol::marka);
    case Vurgu::markaUstu:
      return tema::css(tema::Rol::markaUstu);
    case Vurgu::velnora:
      return tema::css(tema::Rol::velnora);
  }
  return tema::css(tema::Rol::metinIkincil);
}
}  // namespace

// Cut first and escaped second, so the cut cannot split an entity such as "&amp;".
QString kacisli(const QString &metin, int enCok) { return sinirli(metin, enCok).toHtmlEscaped(); }

QString parca(const QString &html, Vurgu vurgu, const QString &olcu, const char *etiket) {
  const QLatin1String e(etiket);
  // One arg call fills all places together, so a "%1" inside `html` stays as it is.
  return QStringLiteral("<%1 style=\"color:%2;%3\">%4</%1>").arg(e, renkAdi(vurgu), olcu, html);
}

QString baglanti(const QString &html, Vurgu vurgu, const QString &olcu) {
  return QStringLiteral("<a href=\"#\" style=\"color:%1;%2\">%3</a>").arg(renkAdi(vurgu), olcu, html);
}

}  // namespace ogeler
