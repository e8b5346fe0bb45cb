-- Examples of the pages that are known to fail until work under way on their pages lands. A
-- failing example found here is reported as pending, not as a failure; an entry whose example
-- passes, or that matches no example, fails the check, so the list only ever shrinks.
--
--   {kind, page, text, why}: kind "sh" (a command block or a manual page's example), "output"
--   (the output a page shows for its commands), "lua" (a Lua block) or "call" (a call form in
--   the text); page as the check names it; text a piece of the block or call form.
return {
}
