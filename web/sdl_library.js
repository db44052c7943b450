// SDL's JavaScript calls helpers that emscripten includes only when something asks for them.
mergeInto(LibraryManager.library, {
  pelka_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  pelka_sdl_helpers: function () {},
});
