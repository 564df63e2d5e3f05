/*
 * Builds the JavaScript that the web player can run in an embed page: blocking pop-ups and service
 * workers, hiding ad slots and download links, reporting browser features and imitating a mouse.
 * Nothing runs here; the methods return the source of a function that calls itself, so its local
 * names stay out of the page's globals. Flags on `window` let the service worker block and the two
 * ad blockers take effect once per document, while the other scripts act again on each run. Most
 * steps sit in their own try block, so that one failing does not stop the next.
 */
#include "embed_player/presentation/EmbedPageScripts.h"

#include <algorithm>

namespace tavelo {

namespace {

// Elements that carry advertising on embed pages.
const QLatin1String kAdSlotSelectors(
    R"([id*="ad-"], [id*="ads-"], [id*="advert"], [class*="ad-"], [class*="ads-"], [class*="advert"], )"
    R"([class*="popup"], [class*="popunder"], [class*="overlay-ad"], [data-ad], [data-advertisement])");

// Fixed notation with a point as the decimal sign, whatever the locale, so the result is always a
// valid JavaScript literal: 1234.5 becomes "1234.50", never an exponent or a decimal comma.
QString number(qreal value) {
    return QString::number(value, 'f', 2);
}

} // namespace

// Replaces register() on both the container and its prototype, locked so that page code cannot
// assign it back. The original is bound and stored first; afterwards the lookup would return the
// blocker. Callers get a rejected promise because register() normally returns one, so their own
// error handling still works. Registrations made before the script runs are not undone, so it has
// to come ahead of the page's scripts.
QString EmbedPageScripts::serviceWorkerBlock() {
    return QStringLiteral(R"JS((function () {
  if (window.__taveloServiceWorkerBlocked) return;
  window.__taveloServiceWorkerBlocked = true;
  try {
    if (!('serviceWorker' in navigator) || !navigator.serviceWorker) {
      console.log('[Tavelo SW Test] ServiceWorker API not available');
      return;
    }
    const container = navigator.serviceWorker;
    const owner = Object.getPrototypeOf(container);
    window.__taveloOriginalServiceWorkerRegister = container.register.bind(container);
    const blocked = function () {
      console.log('[Tavelo SW Test] Blocked ServiceWorker registration');
      return Promise.reject(new Error('ServiceWorker registration disabled for WebView test'));
    };
    try { Object.defineProperty(owner, 'register', { value: blocked, configurable: false, writable: false }); } catch (e) {}
    try { Object.defineProperty(container, 'register', { value: blocked, configurable: false, writable: false }); } catch (e) {}
    console.log('[Tavelo SW Test] ServiceWorker registration hook installed');
  } catch (error) {
    console.error('[Tavelo SW Test] Failed to install hook:', error);
  }
})();)JS");
}

// Makes window.open return null, as a browser's own pop-up blocker does, and locks it against
// reassignment. The listeners on `document` use the capture phase, which lets them stop an event
// before it reaches handlers on the link itself. The pointer guard is narrower than the click
// guard: a "_blank" link to an ordinary path is stopped at the click only, while one containing
// "/popup" is already stopped at pointerdown. The beforeunload listener keeps handlers registered
// after it on `window` from running.
QString EmbedPageScripts::earlyAdBlocker() {
    return QStringLiteral(R"JS((function () {
  if (window.__taveloEarlyAdBlocker) return;
  window.__taveloEarlyAdBlocker = true;
  const linkOf = function (event) {
    const target = event.target;
    return target && target.closest ? target.closest('a') : null;
  };
  try {
    const blockedOpen = function () {
      console.log('[Tavelo AdBlock] Blocked window.open');
      return null;
    };
    window.open = blockedOpen;
    Object.defineProperty(window, 'open', { value: blockedOpen, configurable: false, writable: false });
  } catch (e) {}
  try {
    document.addEventListener('click', function (event) {
      try {
        const link = linkOf(event);
        if (!link) return;
        const href = (link.href || '').toLowerCase();
        const target = (link.target || '').toLowerCase();
        const suspicious = target === '_blank' || ['/popunder', '/pop-under', '/popup', '/clickout',
          '/advertisement/', '/interstitial/'].some(function (part) { return href.indexOf(part) !== -1; });
        if (!suspicious) return;
        console.log('[Tavelo AdBlock] Blocked suspicious link:', href);
        event.preventDefault();
        event.stopPropagation();
        event.stopImmediatePropagation();
      } catch (e) {}
    }, true);
  } catch (e) {}
  try {
    const pointerGuard = function (event) {
      try {
        const link = linkOf(event);
        if (!link) return;
        const href = (link.href || '').toLowerCase();
        if (!['/popunder', '/pop-under', '/popup', '/clickout', '/interstitial/']
            .some(function (part) { return href.indexOf(part) !== -1; })) return;
        console.log('[Tavelo AdBlock] Blocked pointer navigation:', href);
        event.preventDefault();
        event.stopPropagation();
      } catch (e) {}
    };
    document.addEventListener('pointerdown', pointerGuard, true);
    document.addEventListener('pointerup', pointerGuard, true);
  } catch (e) {}
  try {
    window.addEventListener('beforeunload', function (event) {
      event.stopImmediatePropagation();
    }, true);
  } catch (e) {}
  console.log('[Tavelo AdBlock] Early blocker installed');
})();)JS");
}

// Repeats the pop-up and click guards and also removes ad slots from the document. Where
// earlyAdBlocker() has locked window.open, the assignment here changes nothing and the earlier
// replacement stays. The sweep runs once at the start and again whenever nodes are added or
// removed. Its own removals trigger the observer too, but the next sweep finds nothing left to
// remove, so this ends by itself. The selectors land inside a single-quoted string and therefore
// must not contain a single quote.
QString EmbedPageScripts::lateAdBlocker() {
    return QStringLiteral(R"JS((function () {
  if (window.__taveloLateAdBlocker) return;
  window.__taveloLateAdBlocker = true;
  try {
    window.open = function () {
      console.log('[Tavelo AdBlock] Blocked late popup');
      return null;
    };
  } catch (e) {}
  try {
    document.addEventListener('click', function (event) {
      try {
        const link = event.target && event.target.closest ? event.target.closest('a') : null;
        if (!link) return;
        const href = (link.href || '').toLowerCase();
        const target = (link.target || '').toLowerCase();
        const suspicious = target === '_blank' || ['/popunder', '/pop-under', '/popup', '/clickout',
          '/interstitial/'].some(function (part) { return href.indexOf(part) !== -1; });
        if (!suspicious) return;
        console.log('[Tavelo AdBlock] Blocked:', href);
        event.preventDefault();
        event.stopPropagation();
        event.stopImmediatePropagation();
      } catch (e) {}
    }, true);
  } catch (e) {}
  const selectors = '%1';
  const sweep = function () {
    try {
      document.querySelectorAll(selectors).forEach(function (element) {
        try { element.remove(); } catch (e) {}
      });
    } catch (e) {}
  };
  sweep();
  try {
    new MutationObserver(sweep).observe(document.documentElement || document, { childList: true, subtree: true });
  } catch (e) {}
  console.log('[Tavelo AdBlock] Late blocker installed');
})();)JS")
        .arg(kAdSlotSelectors);
}

// The selectors form one comma-separated list in front of a single rule. An entry with invalid
// syntax would disable them all: CSS drops the whole rule, and querySelectorAll() in
// lateAdBlocker() throws. The style goes into the root element when the document has no head yet.
QString EmbedPageScripts::adSlotHidingStyle() {
    // The slots are removed only once the page has loaded; until then they would show over a
    // video that already plays.
    return QStringLiteral(R"JS((function () {
  try {
    const style = document.createElement('style');
    style.textContent = '%1 { display: none !important; }';
    (document.head || document.documentElement).appendChild(style);
  } catch (e) {}
})();)JS")
        .arg(kAdSlotSelectors);
}

// Evaluates to a JSON string, or to "{}" when collecting the values throws. Without
// navigator.userAgentData the brand, mobile and platform fields are null. `brands` is itself JSON
// text inside the JSON, so it needs a second parse. `serviceWorkerBlocked` reads the flag that
// serviceWorkerBlock() sets on entry, before its hook is installed.
QString EmbedPageScripts::diagnostics() {
    return QStringLiteral(R"JS((function () {
  const data = navigator.userAgentData || null;
  let info = {};
  try {
    info = {
      userAgent: navigator.userAgent,
      platform: navigator.platform,
      hasMediaSource: typeof window.MediaSource !== 'undefined',
      hasWebAssembly: typeof window.WebAssembly !== 'undefined',
      hasFetch: typeof window.fetch === 'function',
      hasServiceWorker: 'serviceWorker' in navigator,
      serviceWorkerBlocked: !!window.__taveloServiceWorkerBlocked,
      hasUserAgentData: !!data,
      brands: data ? JSON.stringify(data.brands) : null,
      mobile: data ? data.mobile : null,
      platformData: data ? data.platform : null
    };
  } catch (e) {}
  return JSON.stringify(info);
})();)JS");
}

// A style rule also covers links inserted later, without an observer. The selector compares the
// attribute as written, so it matches links relative to the site root and not full addresses.
QString EmbedPageScripts::downloadHidingStyle() {
    return QStringLiteral(R"JS((function () {
  try {
    const style = document.createElement('style');
    style.textContent = 'a[href^="/dl/movie/"] { display: none !important; visibility: hidden !important; ' +
      'pointer-events: none !important; width: 0 !important; height: 0 !important; }';
    (document.head || document.documentElement).appendChild(style);
  } catch (e) {}
})();)JS");
}

// Does with inline styles what downloadHidingStyle() does with a rule; an inline "important" value
// wins over an "important" one in the page's own style sheets. The observer watches child nodes
// and not attributes, so the styles set by hide() do not trigger it again.
QString EmbedPageScripts::downloadHiding() {
    return QStringLiteral(R"JS((function () {
  const hide = function () {
    try {
      document.querySelectorAll('a[href^="/dl/movie/"]').forEach(function (link) {
        try {
          link.style.setProperty('display', 'none', 'important');
          link.style.setProperty('visibility', 'hidden', 'important');
          link.style.setProperty('pointer-events', 'none', 'important');
        } catch (e) {}
      });
    } catch (e) {}
  };
  hide();
  try {
    new MutationObserver(hide).observe(document.documentElement || document, { childList: true, subtree: true });
  } catch (e) {}
})();)JS");
}

// Converts a point in view coordinates to the page's viewport. With a view 1920 wide and an
// innerWidth of 960, x = 480 becomes 480 * 960 / 1920 = 240. The view's sides are raised to at
// least 1, which avoids a division by zero while the view has no size. A point outside the
// viewport hits no element and the script ends quietly.
QString EmbedPageScripts::mouseMove(QPointF position, QSizeF view) {
    return QStringLiteral(R"JS((function () {
  const x = %1 * window.innerWidth / %3;
  const y = %2 * window.innerHeight / %4;
  const element = document.elementFromPoint(x, y);
  if (!element) return;
  ['mousemove', 'mouseover', 'mouseenter'].forEach(function (type) {
    try {
      element.dispatchEvent(new MouseEvent(type, { bubbles: true, cancelable: true, composed: true,
        clientX: x, clientY: y, screenX: x, screenY: y, pageX: x + window.scrollX, pageY: y + window.scrollY,
        buttons: 0 }));
    } catch (e) {}
  });
})();)JS")
        .arg(number(position.x()), number(position.y()), number(std::max(view.width(), 1.0)),
             number(std::max(view.height(), 1.0)));
}

// Fills in the view size but leaves __X__ and __Y__ in the text, so one template serves many
// clicks while the size stays the same. The events follow the order of a real press, touch first
// and then pointer and mouse, to reach players that listen to just one kind. Engines without touch
// constructors skip that part. The touchend lists the finger only under changedTouches, since a
// lifted finger no longer touches anything.
QString EmbedPageScripts::clickTemplate(QSizeF view) {
    return QStringLiteral(R"JS((function () {
  const viewWidth = %1;
  const viewHeight = %2;
  const x = __X__ * window.innerWidth / viewWidth;
  const y = __Y__ * window.innerHeight / viewHeight;
  const element = document.elementFromPoint(x, y);
  if (!element) {
    console.log('[TV Mouse] Nothing at', x, y);
    return;
  }
  console.log('[TV Mouse] Hit:', element.tagName, element.className);
  const mouse = { bubbles: true, cancelable: true, composed: true, clientX: x, clientY: y,
    screenX: x, screenY: y, button: 0, buttons: 1, detail: 1 };
  try {
    if (typeof Touch !== 'undefined' && typeof TouchEvent !== 'undefined') {
      const touch = new Touch({ identifier: Date.now(), target: element, clientX: x, clientY: y,
        screenX: x, screenY: y, pageX: x + window.scrollX, pageY: y + window.scrollY });
      try { element.dispatchEvent(new TouchEvent('touchstart', { bubbles: true, cancelable: true, composed: true,
        touches: [touch], targetTouches: [touch], changedTouches: [touch] })); } catch (e) {}
      try { element.dispatchEvent(new TouchEvent('touchend', { bubbles: true, cancelable: true, composed: true,
        touches: [], targetTouches: [], changedTouches: [touch] })); } catch (e) {}
    }
  } catch (e) {}
  const pointer = Object.assign({ pointerId: 1, pointerType: 'mouse', isPrimary: true }, mouse);
  try { element.dispatchEvent(new PointerEvent('pointerdown', pointer)); } catch (e) {}
  try { element.dispatchEvent(new MouseEvent('mousedown', mouse)); } catch (e) {}
  try { element.dispatchEvent(new PointerEvent('pointerup', pointer)); } catch (e) {}
  try { element.dispatchEvent(new MouseEvent('mouseup', mouse)); } catch (e) {}
  try { element.dispatchEvent(new MouseEvent('click', mouse)); } catch (e) {}
  try {
    const tag = (element.tagName || '').toUpperCase();
    if ((tag === 'BUTTON' || tag === 'A') && typeof element.click === 'function') element.click();
  } catch (e) {}
})();)JS")
        .arg(number(std::max(view.width(), 1.0)), number(std::max(view.height(), 1.0)));
}

// The coordinates are in view units; the script scales them when it runs. For x = 100 in a view
// 200 wide the text reads "100.00 * window.innerWidth / viewWidth", which gives 200 when
// innerWidth is 400. The placeholders must keep the exact spelling used in clickTemplate(), or
// they would remain in the script as undefined names.
QString EmbedPageScripts::click(QPointF position, QSizeF view) {
    return clickTemplate(view)
        .replace(QLatin1String("__X__"), number(position.x()))
        .replace(QLatin1String("__Y__"), number(position.y()));
}

} // namespace tavelo
