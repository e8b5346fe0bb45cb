-- Examples of the pages that are known to fail until work under way on their pages lands. A
-- failing example found here is reported as pending, not as a failure; an entry whose example
-- passes, or that matches no example, fails the check, so the list only ever shrinks.
--
--   {kind, page, text, why}: kind "sh" (a command block or a manual page's example), "output"
--   (the output a page shows for its commands), "lua" (a Lua block) or "call" (a call form in
--   the text); page as the check names it; text a piece of the block or call form.
return {
    {kind = "sh", page = "docs/formats/csb.md", text = "game_client_csb dialog.json dialog.csb",
     why = "the CSB page's examples are being rewritten: no page gives dialog.json yet"},
    {kind = "sh", page = "docs/man/game_client_csb.1", text = "game_client_csb --compress",
     why = "the converter's manual examples are being rewritten: no page gives dialog.json yet"},
    {kind = "output", page = "docs/man/game_client_csb.1", text = "cannot convert \"menu.json\"",
     why = "the converter's manual examples are being rewritten: no example makes menu.json"},
}
