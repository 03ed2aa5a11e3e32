// Offline play and updates: registers the page's service worker (offline.js), which keeps this
// build's files for the next visits. When a new build has been kept while this page runs an
// older one, the new build takes over at once if nothing has been played in this page yet and it
// is the one page open (the page loads again, all of it from the new build); else at the next
// load of the page.
'use strict';

if ('serviceWorker' in navigator && window.isSecureContext) {
  const servedByWorker = navigator.serviceWorker.controller !== null;
  let played = false;
  for (const name of ['keydown', 'pointerdown']) addEventListener(name, () => { played = true; }, { capture: true, once: true });
  // A controller's buttons are played with too (page.js says when one has come: a listener for
  // controllers of this file's own would have the browser poll for them all the time).
  document.addEventListener('vortane-controller', () => { played = true; }, { once: true });

  const offerTakeOver = (registration) => {
    if (registration.waiting && servedByWorker && !played) registration.waiting.postMessage('take-over');
  };
  // Served by an older build until now: the page loads again from the new one, never goes on with
  // the files of two builds.
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (servedByWorker) location.reload();
  });
  navigator.serviceWorker.register('offline.js', { updateViaCache: 'none' }).then((registration) => {
    offerTakeOver(registration);
    registration.addEventListener('updatefound', () => {
      const installing = registration.installing;
      installing?.addEventListener('statechange', () => {
        if (installing.state === 'installed') offerTakeOver(registration);
      });
    });
  }).catch((error) => console.warn(`this page will not play offline: ${error.message}`));
}
