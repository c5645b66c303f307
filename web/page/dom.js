// The page's elements by their ids: the window's controls by their designer
// names (Edit1, Button1, Shape1, ...), the page's own by theirs.
export const $ = (id) => document.getElementById(id);
